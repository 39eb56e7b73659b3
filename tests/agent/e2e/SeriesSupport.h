#pragma once
// Helpers for the experiment series tests: a fixture case base, the settings files and the
// recorded results.
#include <string>
#include <vector>

#include "casebase/Database.h"
#include "experiment/ResultsArchive.h"
#include "support/LogLines.h"
#include "support/PlanItems.h"

namespace seriestest {

using testsupport::count_lines_with;
using testsupport::lines_of;

// A case base of one case, written by the project's serializer.
inline void write_case_base(const std::string& path, const std::string& case_name) {
    vorn::Database database;
    vorn::Case only;
    only.name = case_name;
    only.plan = {testsupport::build_of(BWAPI::UnitTypes::Protoss_Pylon),
                 testsupport::build_of(BWAPI::UnitTypes::Protoss_Gateway)};
    database.cases.push_back(only);
    database.save(path);
}

inline std::vector<vorn::TestRunner::TestData> recorded(const std::string& path) {
    std::vector<vorn::TestRunner::TestData> games;
    vorn::read_results_file(path, games);
    return games;
}

} // namespace seriestest
