#include "ResultsCsv.h"

#include <cstdio>

#include "ResultsReport.h"

namespace resultsreport {

namespace {

std::string decimal(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string row(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : ",") + csv_field(field);
    }
    return line + "\n";
}

} // namespace

std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

std::string results_csv(const std::vector<vorn::TestRunner::TestData>& games) {
    std::string table = "game,map,enemy_race,outcome,error,selection,case,score,time_ms\n";
    for (const vorn::TestRunner::TestData& game : games) {
        const std::vector<std::string> about = {std::to_string(game.number + 1), game.map_name,
                                                game.enemy_race, outcome_name(game.outcome), game.error};
        if (game.selections.empty()) {
            std::vector<std::string> fields = about;
            fields.insert(fields.end(), 4, "");
            table += row(fields);
        }
        int order = 0;
        for (const vorn::TestRunner::SelectionData& selection : game.selections) {
            std::vector<std::string> fields = about;
            fields.push_back(std::to_string(++order));
            fields.push_back(selection.case_name);
            fields.push_back(decimal("%.4f", selection.score));
            fields.push_back(decimal("%.3f", selection.elapsed));
            table += row(fields);
        }
    }
    return table;
}

} // namespace resultsreport
