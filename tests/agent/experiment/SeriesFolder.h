#pragma once
// The game folder of the runner's tests: a series of three games with its case base.
#include <stdexcept>
#include <string>
#include <vector>

#include "agent/e2e/SeriesSupport.h"
#include "experiment/ResultsArchive.h"
#include "experiment/TestRunner.h"
#include "support/TempDir.h"

namespace seriestest {

inline const char* const series_settings =
    "games: 3\nmode: fast\ncase base: bwapi-data\\caseLib\\series.index\nnote: two words\n";

inline vorn::settings config_for(const std::string& test_file) {
    vorn::settings config;
    config.test_file = test_file;
    return config;
}

// A game folder with the logs folder, "results", the case base "bwapi-data/caseLib/series.index"
// and a test-settings file "tests/series.txt".
struct SeriesFolder {
    testsupport::ScopedWorkDir dir;
    SeriesFolder(const std::string& test_settings = series_settings) {
        dir.make_dirs("bwapi-data/logs");
        dir.make_dirs("results");
        dir.make_dirs("bwapi-data/caseLib");
        write_case_base("bwapi-data/caseLib/series.index", "two buildings");
        dir.write("tests/series.txt", test_settings);
    }
    std::string log() const { return dir.read("bwapi-data/logs/vorn.log"); }
};

// The message of what load_settings throws, or "" when it throws nothing.
inline std::string load_error(vorn::TestRunner& runner) {
    try {
        runner.load_settings(config_for("tests/series.txt"));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// A results file of count lost games.
inline void record_games(const std::string& path, int count) {
    std::vector<vorn::TestRunner::TestData> games(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        games[static_cast<std::size_t>(i)].number = i;
        games[static_cast<std::size_t>(i)].outcome = vorn::TestRunner::outcome_lost;
    }
    if (!vorn::write_results_file(path, games).empty()) {
        throw std::runtime_error("could not write " + path);
    }
}

} // namespace seriestest
