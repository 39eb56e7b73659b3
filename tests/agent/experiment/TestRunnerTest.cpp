#include "experiment/TestRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "casebase/Case.h"
#include "config/Ini.h"
#include "experiment/MockTestRunner.h"
#include "experiment/ResultsArchive.h"
#include "support/TempDir.h"

using namespace vorn;
using testsupport::ScopedWorkDir;

namespace {

const char* const series_settings =
    "games: 3\nmode: fast\ncase base: bwapi-data\\caseLib\\series.index\nnote: two words\n";

settings config_for(const std::string& test_file) {
    settings config;
    config.test_file = test_file;
    return config;
}

// A game folder with the logs folder, "results" and a test-settings file "tests/series.txt".
struct SeriesFolder {
    ScopedWorkDir dir;
    SeriesFolder(const std::string& test_settings = series_settings) {
        dir.make_dirs("bwapi-data/logs");
        dir.make_dirs("results");
        dir.write("tests/series.txt", test_settings);
    }
    std::string log() const { return dir.read("bwapi-data/logs/vorn.log"); }
};

void record_games(const std::string& path, int count) {
    std::vector<TestRunner::TestData> games(count);
    for (int i = 0; i < count; ++i) {
        games[i].number = i;
        games[i].outcome = TestRunner::outcome_lost;
    }
    ASSERT_TRUE(write_results_file(path, games));
}

void play_one_game(TestRunner& runner, int outcome) {
    runner.start_game("Two Rivers");
    runner.end_game(outcome, "Protoss");
}

} // namespace

TEST(TestRunner, ResultsFileName) {
    const std::pair<std::string, std::string> cases[] = {
        {"tests/series.txt", "results/series.res"}, {"tests\\series.txt", "results/series.res"},
        {"series", "results/series.res"},           {"a.b.txt", "results/a.b.res"},
        {"c:\\x\\y/z.cfg", "results/z.res"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(results_file_for(input), expected) << input;
    }
}

TEST(TestRunner, ReadsTheFourValuesOfTheTestSettings) {
    struct Case {
        std::string text;
        int games;
        std::string database;
        std::string log_part;
    };
    const Case cases[] = {
        {series_settings, 3, "bwapi-data/caseLib/series.index", ""},
        {"games: 3\r\nmode: fast\r\ncase base: lib.index\r\nnote: two words\r\n", 3, "lib.index", ""},
        {"games:\n3 mode:fast case base:lib.index note: two words", 3, "lib.index", ""},
        {"", 1, "", "WARNING: tests/series.txt holds no game count; the series is one game"},
        {"games: \n", 1, "", "holds no game count"},
        {"games: 4\n", 4, "", "WARNING: tests/series.txt ends after the game count"},
        {"games: 2\nmode: fast\n", 2, "", "WARNING: tests/series.txt names no case base"},
    };
    for (const auto& c : cases) {
        SeriesFolder folder(c.text);
        TestRunner runner;
        runner.load_settings(config_for("tests\\series.txt"));
        EXPECT_EQ(runner.games_needed(), c.games) << c.text;
        EXPECT_EQ(runner.database_path(), c.database) << c.text;
        EXPECT_EQ(runner.results_file(), "results/series.res");
        EXPECT_NE(folder.log().find(c.log_part), std::string::npos) << c.text;
    }
}

TEST(TestRunner, MissingTestSettingsFileThrows) {
    SeriesFolder folder;
    TestRunner runner;
    try {
        runner.load_settings(config_for("tests/none.txt"));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not open file: tests/none.txt");
    }
}

TEST(TestRunner, AGameCountThatIsNotPositiveThrowsAndIsLogged) {
    // Such a series could never end: the runner is not built (rulings 1.114, 1.115).
    const std::pair<const char*, const char*> cases[] = {
        {"games: -1\n", "\"-1\""},
        {"games: 0\nmode: fast\n", "\"0\""},
        {"games: many\n", "\"many\""},
        {"games: 99999999999\n", "\"99999999999\""},
    };
    for (const auto& [text, quoted] : cases) {
        SeriesFolder folder(text);
        TestRunner runner;
        const std::string expected =
            std::string("tests/series.txt: the game count ") + quoted + " is not a positive number";
        try {
            runner.load_settings(config_for("tests/series.txt"));
            ADD_FAILURE() << "no exception for " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), expected) << text;
        }
        EXPECT_NE(folder.log().find("ERROR: " + expected), std::string::npos) << folder.log();
    }
}

TEST(TestRunner, AResultsFolderThatCannotBeWrittenThrowsBeforeAnyGame) {
    SeriesFolder folder;
    std::filesystem::remove("results");
    TestRunner runner;
    try {
        runner.load_settings(config_for("tests/series.txt"));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Could not write results file results/series.res", 0), 0u)
            << e.what();
    }
    EXPECT_FALSE(folder.dir.exists("results"));
}

TEST(TestRunner, AResultsFileThatCannotBeWrittenAfterAGameEndsTheSeries) {
    SeriesFolder folder;
    folder.dir.write("bwapi-data/bwapi.ini", "[auto_menu]\nauto_menu = SINGLE_PLAYER\n");
    record_games("results/series.res", 1);
    const std::string before = folder.dir.read("results/series.res");
    TestRunner runner;
    runner.load_settings(config_for("tests/series.txt")); // a series of three games
    folder.dir.make_dirs("results/series.res.tmp");       // from now on nothing can be written

    testing::internal::CaptureStderr();
    play_one_game(runner, TestRunner::outcome_won);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(err, "ERROR: Could not write results file results/series.res; the series stops\n");
    EXPECT_NE(folder.log().find("ERROR: Could not write results file results/series.res"), std::string::npos);
    EXPECT_TRUE(runner.all_games_done());
    ini host_config;
    host_config.load("bwapi-data/bwapi.ini");
    EXPECT_EQ(host_config.auto_menu, "OFF");
    EXPECT_EQ(folder.dir.read("results/series.res"), before);
}

TEST(TestRunner, UnparsableResultsFileIsReportedAndKept) {
    SeriesFolder folder;
    folder.dir.write("results/series.res", "22 serialization::archive 9 0 0 4 garbage");
    TestRunner runner;
    EXPECT_THROW(runner.load_settings(config_for("tests/series.txt")), std::runtime_error);
    EXPECT_NE(folder.log().find("ERROR: Could not read results file results/series.res"), std::string::npos);
    EXPECT_EQ(folder.dir.read("results/series.res"), "22 serialization::archive 9 0 0 4 garbage");
}

TEST(TestRunner, SeriesCompletesWithTheLastGameAndTurnsTheAutoMenuOff) {
    struct Case {
        int recorded_before;
        bool done;
    };
    for (const Case c : {Case{2, true}, Case{1, false}}) {
        SeriesFolder folder;
        folder.dir.write("bwapi-data/bwapi.ini", "[ai]\nai = libOmbrafel.so\n[auto_menu]\nauto_menu = ON\n");
        record_games("results/series.res", c.recorded_before);

        TestRunner runner;
        runner.load_settings(config_for("tests/series.txt"));
        runner.start_game("Two Rivers");
        EXPECT_EQ(runner.current_game().number, c.recorded_before);
        runner.end_game(TestRunner::outcome_won, "Zerg");
        EXPECT_EQ(runner.all_games_done(), c.done);

        ini host_config;
        host_config.load("bwapi-data/bwapi.ini");
        EXPECT_EQ(host_config.auto_menu, c.done ? "OFF" : "ON");
        EXPECT_EQ(host_config.ai, "libOmbrafel.so");

        std::vector<TestRunner::TestData> saved;
        ASSERT_TRUE(read_results_file("results/series.res", saved));
        ASSERT_EQ(saved.size(), static_cast<size_t>(c.recorded_before + 1));
        EXPECT_EQ(saved.back().number, c.recorded_before);
        EXPECT_EQ(saved.back().map_name, "Two Rivers");
        EXPECT_EQ(saved.back().enemy_race, "Zerg");
        EXPECT_EQ(saved.back().outcome, TestRunner::outcome_won);
    }
}

TEST(TestRunner, AnErrorOutcomeSurvivesTheEndOfTheGame) {
    SeriesFolder folder;
    TestRunner runner;
    runner.load_settings(config_for("tests/series.txt"));
    runner.start_game("Two Rivers");
    runner.record_error("No matches found!");
    runner.end_game(TestRunner::outcome_lost, "Protoss");
    play_one_game(runner, TestRunner::outcome_lost);
    ASSERT_EQ(runner.recorded_games().size(), 2u);
    EXPECT_EQ(runner.recorded_games()[0].outcome, TestRunner::outcome_error);
    EXPECT_EQ(runner.recorded_games()[0].error, "No matches found!");
    EXPECT_EQ(runner.recorded_games()[1].number, 1);
}

TEST(TestRunner, SelectionsAreTimedInPairs) {
    SeriesFolder folder;
    TestRunner runner;
    runner.load_settings(config_for("tests/series.txt"));
    runner.start_game("Two Rivers");
    Case chosen;
    chosen.name = "rush";
    EXPECT_THROW(runner.end_selection(chosen, 0.5f), std::runtime_error);
    runner.start_selection();
    EXPECT_THROW(runner.start_selection(), std::runtime_error);
    runner.end_selection(chosen, 0.5f);
    ASSERT_EQ(runner.current_game().selections.size(), 1u);
    EXPECT_EQ(runner.current_game().selections[0].case_name, "rush");
    EXPECT_EQ(runner.current_game().selections[0].score, 0.5f);
    EXPECT_GE(runner.current_game().selections[0].elapsed, 0.0);

    // A new game closes a selection that a failure left open.
    runner.start_selection();
    runner.start_game("Two Rivers");
    EXPECT_NO_THROW(runner.start_selection());
}

TEST(MockTestRunner, TimesSelectionsButRecordsAndSavesNothing) {
    SeriesFolder folder;
    MockTestRunner runner;
    runner.load_settings(config_for("tests/series.txt"));
    EXPECT_EQ(runner.database_path(), "");
    runner.start_selection();
    runner.end_selection(Case{}, 0.25f);
    EXPECT_EQ(runner.current_game().selections.size(), 1u);
    play_one_game(runner, TestRunner::outcome_won);
    EXPECT_TRUE(runner.recorded_games().empty());
    EXPECT_FALSE(runner.all_games_done());
    EXPECT_FALSE(folder.dir.exists("results/series.res"));
}
