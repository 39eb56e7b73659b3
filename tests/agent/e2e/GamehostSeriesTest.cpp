// An experiment series end to end: gamehost plays games with libOmbrafel.so in a copy of the
// game folder template until the agent's runner turns the automatic menu off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SeriesSupport.h"
#include "config/Ini.h"

// Needs GAMEHOST_PATH, which only a build with gamehost defines.
#include "support/FolderFaults.h"
#include "support/GameFolder.h"

namespace {

using testsupport::GameFolder;
using testsupport::HostRun;

// Reads the game folder's bwapi.ini into a fresh record, so each call sees what was last saved
// there by the test, the host or the agent.
vorn::ini host_config(const GameFolder& folder) {
    vorn::ini config;
    config.load(folder.path("bwapi-data/bwapi.ini"));
    return config;
}

// The agent against the built-in player on the small open map, automatic menu on.
void configure_agent_games(const GameFolder& folder) {
    vorn::ini config = host_config(folder);
    config.ai = "bwapi-data/AI/libOmbrafel.so";
    config.auto_menu = "SINGLE_PLAYER";
    config.map = "maps/test/open.map";
    config.save_replay = "";
    config.save(folder.path("bwapi-data/bwapi.ini"));
}

// An experiment of `games` games on the small open map, with its case base.
void set_up_series(const GameFolder& folder, int games) {
    configure_agent_games(folder);
    // The first line of settings.txt names the experiment file; series.txt asks for the number of
    // games, a setting name and the case base to read.
    folder.write("settings.txt", "tests/series.txt\n0\n0\n");
    folder.write("tests/series.txt", "games: " + std::to_string(games) +
                                         "\nsetting: plain\ncase base: bwapi-data/caseLib/series.index\n");
    // The case base holds the case the tests expect, by the name two buildings, in every selection
    // and log line.
    seriestest::write_case_base(folder.path("bwapi-data/caseLib/series.index"), "two buildings");
}

} // namespace

TEST(GamehostSeries, ThreeGamesAreRecordedAndThenTheHostStops) {
    GameFolder folder(OMBRAFEL_PATH);
    configure_agent_games(folder);
    // Backslash paths and CRLF line ends in settings.txt, backslashes in the case base path and an
    // extra note line in series.txt must all still give a normal series.
    folder.write("settings.txt", "tests\\series.txt\r\n0\r\n0\r\n");
    folder.write("tests/series.txt",
                 "games: 3\nsetting: plain\ncase base: bwapi-data\\caseLib\\series.index\n"
                 "note: end to end\n");
    seriestest::write_case_base(folder.path("bwapi-data/caseLib/series.index"), "two buildings");

    // --games only guards against a series that never stops.
    HostRun run = folder.gamehost("--quiet --frames 240 --games 6 --opponent passive");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    // Each played game prints one line containing ': seed=', so three such lines mean the series,
    // not the host's limit of six, ended the run.
    EXPECT_EQ(seriestest::count_lines_with(run.out, ": seed="), 3) << run.out;
    // After the series, auto_menu reads OFF while ai keeps its value, both read fresh from the
    // saved file.
    EXPECT_EQ(host_config(folder).auto_menu, "OFF");
    EXPECT_EQ(host_config(folder).ai, "bwapi-data/AI/libOmbrafel.so");

    // Games are read back from the results file in the order recorded, numbered from 0.
    auto games = seriestest::recorded(folder.path("results/series.res"));
    ASSERT_EQ(games.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& game = games[static_cast<size_t>(i)];
        EXPECT_EQ(game.number, i);
        EXPECT_EQ(game.map_name, "Test Open Field");
        EXPECT_EQ(game.enemy_race, "Protoss");
        EXPECT_EQ(game.outcome, vorn::TestRunner::outcome_lost)
            << "the frame limit ends a game without a winner";
        EXPECT_EQ(game.error, "");
        ASSERT_EQ(game.selections.size(), 1u) << "the plan of two buildings outlasts 240 frames";
        EXPECT_EQ(game.selections[0].case_name, "two buildings");
        EXPECT_GE(game.selections[0].elapsed, 0.0);
    }

    const std::string log = folder.read("bwapi-data/logs/vorn.log");
    EXPECT_EQ(seriestest::count_lines_with(log, "-------------- NEW GAME ---------------"), 3);
    EXPECT_EQ(seriestest::count_lines_with(log, "....ran tests"), 3);
    EXPECT_EQ(seriestest::count_lines_with(log, "Testrunner did run with outcome 0"), 2);
    EXPECT_EQ(seriestest::count_lines_with(log, "Testrunner did run with outcome 1"), 1);
    EXPECT_EQ(seriestest::count_lines_with(log, "Logging for case with name two buildings"), 3);
    // No game fell back to a default database, so the named case base was used every time.
    EXPECT_EQ(seriestest::count_lines_with(log, "Creating planner with default database"), 0);
}

TEST(GamehostSeries, AnExperimentThatCannotBeRecordedStopsTheHostBeforeItsFirstGame) {
    struct Case {
        const char* name;
        const char* settings_txt;
        const char* test_settings;
        const char* results; // nullptr: no results file
        bool results_folder;
        std::string reason;
    };
    // Valid test settings shared by the cases that fail for another reason; its backslash path
    // must resolve to the series.index written below.
    const std::string settings = "games: 3\nsetting: plain\ncase base: bwapi-data\\caseLib\\series.index\n";
    const Case cases[] = {
        {"missing test settings", "tests\\none.txt\n0\n0\n", settings.c_str(), nullptr, true,
         "ERROR: Could not open file: tests/none.txt"},
        {"results that do not parse", "tests\\series.txt\n0\n0\n", settings.c_str(),
         "22 serialization::archive 9 0 0 1000000000 0", true,
         "ERROR: Could not read results file results/series.res: "},
        {"a game count of -1", "tests\\series.txt\n0\n0\n", "games: -1\ncase base: x.index\n", nullptr, true,
         "ERROR: tests/series.txt:1: bad value \"-1\" for the game count (expected a whole number from 1 to "
         "2147483647)"},
        {"no results folder", "tests\\series.txt\n0\n0\n", settings.c_str(), nullptr, false,
         "ERROR: Could not write results file results/series.res"},
        {"no case base named", "tests\\series.txt\n0\n0\n", "games: 3\nsetting: plain\n", nullptr, true,
         "ERROR: tests/series.txt names no case base"},
        {"a missing case base", "tests\\series.txt\n0\n0\n", "games: 3\nsetting: x\ncase base: none.index\n",
         nullptr, true, "ERROR: Could not read case base none.index: No such file or directory"},
        {"a case base without cases", "tests\\series.txt\n0\n0\n",
         "games: 3\nsetting: x\ncase base: bwapi-data/caseLib/empty.index\n", nullptr, true,
         "ERROR: Case base bwapi-data/caseLib/empty.index holds no case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder(OMBRAFEL_PATH);
        configure_agent_games(folder);
        folder.write("settings.txt", c.settings_txt);
        folder.write("tests/series.txt", c.test_settings);
        seriestest::write_case_base(folder.path("bwapi-data/caseLib/series.index"), "two buildings");
        // An empty Database saved here gives the case that names empty.index a readable case base
        // with no cases.
        vorn::Database().save(folder.path("bwapi-data/caseLib/empty.index"));
        if (c.results) {
            folder.write("results/series.res", c.results);
        }
        // Removing the results folder makes writing the results file itself fail.
        if (!c.results_folder) {
            std::filesystem::remove_all(folder.path("results"));
        }

        HostRun run = folder.gamehost("--quiet --frames 240 --games 3 --opponent passive");
        // Every case must make the host exit with 1 without playing a game, print its reason once,
        // and show the agent library giving no module for game 1, with no attempt at a game 2.
        EXPECT_EQ(run.exit_code, 1) << run.out << run.err;
        EXPECT_EQ(seriestest::count_lines_with(run.out, ": seed="), 0) << run.out;
        EXPECT_EQ(seriestest::count_lines_with(run.err, c.reason), 1) << run.err;
        EXPECT_EQ(seriestest::count_lines_with(
                      run.err,
                      "gamehost: game 1: AI library bwapi-data/AI/libOmbrafel.so: newAIModule returned "
                      "no module"),
                  1)
            << run.err;
        EXPECT_EQ(seriestest::count_lines_with(run.err, "game 2"), 0) << run.err;
        // A results file that was there is left byte for byte, and none is created when none
        // existed.
        if (c.results) {
            EXPECT_EQ(folder.read("results/series.res"), c.results);
        } else {
            EXPECT_FALSE(folder.exists("results/series.res"));
        }
        // The automatic menu stays on, so a series that fails to start does not turn it off the
        // way a finished series does.
        EXPECT_EQ(host_config(folder).auto_menu, "SINGLE_PLAYER");
    }
}

TEST(GamehostSeries, AFullOrReadOnlyFolderStopsTheHostBeforeItsFirstGame) {
    if (!testsupport::folder_faults_available()) {
        GTEST_SKIP() << "no private mount namespace with tmpfs here (needs root and unshare)";
    }
    // Each reason stops at the dash after the temporary file name, and count_lines_with looks for
    // the text within a line, so whatever follows the dash is not matched.
    const struct {
        const char* folder;
        testsupport::FolderFault fault;
        std::string reason;
    } cases[] = {
        {"results", testsupport::FolderFault::FullDisk,
         "ERROR: Could not write results file results/series.res: cannot write results/series.res.tmp-"},
        {"results", testsupport::FolderFault::ReadOnly,
         "ERROR: Could not write results file results/series.res: cannot open results/series.res.tmp-"},
        {"bwapi-data", testsupport::FolderFault::ReadOnly,
         "ERROR: Could not write bwapi-data/bwapi.ini, which ends the series: cannot open "
         "bwapi-data/bwapi.ini.tmp-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) +
                     (c.fault == testsupport::FolderFault::FullDisk ? " full" : " read-only"));
        GameFolder folder(OMBRAFEL_PATH);
        // The experiment asks for two games and the host allows four, so any game played would
        // show as a seed line.
        set_up_series(folder, 2);

        HostRun run = testsupport::gamehost_with_fault(folder, c.folder, c.fault,
                                                       "--quiet --frames 240 --games 4 --opponent passive");

        EXPECT_EQ(run.exit_code, 1) << run.out << run.err;
        EXPECT_EQ(seriestest::count_lines_with(run.out, ": seed="), 0) << run.out;
        EXPECT_EQ(seriestest::count_lines_with(run.err, c.reason), 1) << run.err;
        EXPECT_EQ(seriestest::count_lines_with(run.err, "newAIModule returned no module"), 1) << run.err;
        // No results file exists afterwards, so neither folder condition left a partial one
        // behind.
        EXPECT_FALSE(folder.exists("results/series.res"));
    }
}

// Two hosts playing one experiment in one game folder at once: together they play and record
// exactly the games it asks for, numbered in the order recorded.
TEST(GamehostSeries, TwoHostsOnAThreeGameExperimentRecordExactlyThree) {
    GameFolder folder(OMBRAFEL_PATH);
    set_up_series(folder, 3);
    // Both hosts run the same command on the same game folder, and each may play up to six games,
    // so only the experiment limits them.
    const std::string command = std::string("\"") + GAMEHOST_PATH + "\" --game-dir \"" +
                                folder.root().string() +
                                "\" --quiet --frames 240 --games 6 --opponent passive";
    const std::string capture = folder.root().parent_path().string();
    // The subshell starts both hosts in the background, waits for both, then prints their captured
    // output one after the other, so both.out holds the two logs whole rather than interleaved;
    // the capture files sit beside the game folder, not in it.
    HostRun both = testsupport::run_shell_command(
        "( " + command + " >\"" + capture + "/one.out\" 2>&1 & " + command + " >\"" + capture +
            "/two.out\" 2>&1 & wait; cat \"" + capture + "/one.out\" \"" + capture + "/two.out\" )",
        folder.root().parent_path());

    // Three seed lines across both logs: the hosts shared out the three games, and neither played
    // an extra one.
    EXPECT_EQ(seriestest::count_lines_with(both.out, ": seed="), 3) << both.out;
    EXPECT_EQ(seriestest::count_lines_with(both.out, "ERROR"), 0) << both.out;
    const auto games = seriestest::recorded(folder.path("results/series.res"));
    ASSERT_EQ(games.size(), 3u) << both.out;
    for (std::size_t i = 0; i < games.size(); ++i) {
        // Numbers 0, 1 and 2 appear in file order, whichever host recorded each game.
        EXPECT_EQ(games[i].number, static_cast<int>(i));
    }
    // The claims file beside the results must read back empty once both hosts have finished.
    EXPECT_EQ(folder.read("results/series.res.claims"), "");
    EXPECT_EQ(host_config(folder).auto_menu, "OFF");
}

// A finished experiment run again plays no game and keeps its results.
TEST(GamehostSeries, AFinishedExperimentRunAgainPlaysNoGame) {
    GameFolder folder(OMBRAFEL_PATH);
    set_up_series(folder, 1);
    // A one-game series completes in a first run, and its results are kept for comparison.
    HostRun first = folder.gamehost("--quiet --frames 240 --games 3 --opponent passive");
    ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
    const std::string results = folder.read("results/series.res");

    configure_agent_games(folder); // the automatic menu on again
    // The second run finds the experiment's game already recorded, so it plays none and leaves the
    // results byte for byte.
    HostRun again = folder.gamehost("--quiet --frames 240 --games 3 --opponent passive");
    EXPECT_EQ(seriestest::count_lines_with(again.out, ": seed="), 0) << again.out;
    EXPECT_EQ(folder.read("results/series.res"), results);
}
