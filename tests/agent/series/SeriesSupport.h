#pragma once
// Helpers for the experiment series tests: a fixture case base, the settings files and the
// recorded results.
#include <sstream>
#include <string>
#include <vector>

#include "casebase/Database.h"
#include "experiment/ResultsArchive.h"

namespace seriestest {

inline vorn::PlanItem build(int type) {
    vorn::PlanItem item;
    item.kind = vorn::PlanItem::BUILD;
    item.build.type = type;
    return item;
}

// A case base of one case, written by the project's serializer.
inline void write_case_base(const std::string& path, const std::string& case_name) {
    vorn::Database database;
    vorn::Case only;
    only.name = case_name;
    only.plan = {build(156), build(160)};
    database.cases.push_back(only);
    database.save(path);
}

inline std::vector<vorn::TestRunner::TestData> recorded(const std::string& path) {
    std::vector<vorn::TestRunner::TestData> games;
    vorn::read_results_file(path, games);
    return games;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline int count_lines_with(const std::string& text, const std::string& part) {
    int count = 0;
    for (const std::string& line : lines_of(text)) {
        count += line.find(part) != std::string::npos;
    }
    return count;
}

} // namespace seriestest
