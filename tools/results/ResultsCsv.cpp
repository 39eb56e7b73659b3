/*
 * Turns recorded games into CSV text, one row per case selection, by appending each selection's
 * four fields to the game's five descriptive fields and passing the row to common::csv_row.
 * Numbers are formatted with snprintf, and outcome names come from outcome_name in ResultsReport.
 */
#include "ResultsCsv.h"

#include <cstdio>

#include "ResultsReport.h"
#include <common/Csv.h>

namespace resultsreport {

namespace {

std::string decimal(const char* pattern, double value) {
    char text[64];
    // snprintf truncates the text at 63 characters plus the terminator rather than writing past
    // the buffer.
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

std::string results_csv(const std::vector<vorn::TestRunner::TestData>& games) {
    std::string table = "game,map,enemy_race,outcome,error,selection,case,score,time_ms\n";
    for (const vorn::TestRunner::TestData& game : games) {
        const std::vector<std::string> about = {std::to_string(game.number + 1), game.map_name,
                                                game.enemy_race, outcome_name(game.outcome), game.error};
        // A game without selections still gets one row, padded with four empty strings to the
        // header's nine columns.
        if (game.selections.empty()) {
            std::vector<std::string> fields = about;
            fields.insert(fields.end(), 4, "");
            table += common::csv_row(fields);
        }
        // The counter restarts for each game and is pre-incremented, so the first selection of
        // every game is numbered 1.
        int order = 0;
        for (const vorn::TestRunner::SelectionData& selection : game.selections) {
            std::vector<std::string> fields = about;
            fields.push_back(std::to_string(++order));
            fields.push_back(selection.case_name);
            fields.push_back(decimal("%.4f", selection.score));
            fields.push_back(decimal("%.3f", selection.elapsed));
            table += common::csv_row(fields);
        }
    }
    return table;
}

} // namespace resultsreport
