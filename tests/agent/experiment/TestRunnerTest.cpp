/*
 * Exercises TestRunner, which reads a series' test settings (game count, mode, case base), records
 * each finished game in a results file under results/, and turns BWAPI's automatic menu off in
 * bwapi-data/bwapi.ini once the series is done. Most tests build a SeriesFolder, call
 * load_settings with config_for a test-file path, then drive start_game, end_game and the
 * selection timers. A failure found while loading must come as an exception naming the path and
 * reason; the results file must stay as it was and no claim may be held. A failure after a game
 * goes to stderr and the log, ends the series, and makes the next runner refuse to load.
 * MockTestRunner times selections like TestRunner but records and saves nothing.
 */
#include "experiment/TestRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "SeriesFolder.h"
#include "agent/e2e/SeriesSupport.h"
#include "casebase/Case.h"
#include "config/Ini.h"
#include "experiment/MockTestRunner.h"
#include "experiment/ResultsArchive.h"
#include "experiment/TestSettings.h"
#include "retrieval/CaseBase.h"
#include "support/Reproducers.h"
#include "support/TempDir.h"
#include "support/WriteFailure.h"

using namespace vorn;
using namespace seriestest;
using testsupport::ScopedWorkDir;

namespace {

// Reads bwapi.ini through the ini class so tests can see whether the runner has changed auto_menu
// yet.
std::string ini_auto_menu() {
    ini host_config;
    host_config.load("bwapi-data/bwapi.ini");
    return host_config.auto_menu;
}

// One whole game, start then end with the given outcome, so the runner records, or fails to
// record, exactly one game.
void play_one_game(TestRunner& runner, int outcome) {
    runner.start_game("Two Rivers");
    runner.end_game(outcome, "Protoss");
}

} // namespace

TEST(TestRunner, ResultsFileName) {
    // The name is results/ plus the test file's base name with its last extension replaced by
    // .res. Both slash kinds separate folders, so c:\x\y/z.cfg gives z.res. a.b.txt keeps a.b, and
    // a name with no dot, like series, simply gains .res.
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
    // Values follow their labels whatever whitespace lies between, even all on one line. A missing
    // or empty game count falls back to one game with a warning. Input that stops after the count,
    // or after the mode, leaves the case base empty and logs a warning naming what is missing.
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
        // A new folder per case means each log check sees only that case's warnings.
        SeriesFolder folder;
        const TestSettings values = read_test_settings(c.text, "tests/series.txt");
        EXPECT_EQ(values.games_to_play, c.games) << c.text;
        EXPECT_EQ(values.database_file, c.database) << c.text;
        EXPECT_NE(folder.log().find(c.log_part), std::string::npos) << c.text;
    }

    SeriesFolder folder;
    TestRunner runner;
    // load_settings reads the same settings through config_for, and the backslashed path still
    // gives results/series.res.
    runner.load_settings(config_for("tests\\series.txt"));
    EXPECT_EQ(runner.games_needed(), 3);
    EXPECT_EQ(runner.database_path(), "bwapi-data/caseLib/series.index");
    EXPECT_EQ(runner.results_file(), "results/series.res");
}

TEST(TestRunner, MissingTestSettingsFileThrows) {
    SeriesFolder folder;
    TestRunner runner;
    try {
        runner.load_settings(config_for("tests/none.txt"));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The message carries the path exactly as given.
        EXPECT_STREQ(e.what(), "Could not open file: tests/none.txt");
    }
}

TEST(TestRunner, AGameCountThatIsNotAWholeNumberFromOneUpThrowsAndIsLogged) {
    // Such a series could never end, or would be another one than asked for: the runner is not
    // built (rulings 1.114, 1.115).
    const std::pair<const char*, const char*> cases[] = {
        {"games: -1\n", "1: bad value \"-1\""},
        {"games: 0\nmode: fast\n", "1: bad value \"0\""},
        {"games: many\n", "1: bad value \"many\""},
        {"games: 2.5\n", "1: bad value \"2.5\""},
        {"games: 3x\nmode: fast\n", "1: bad value \"3x\""},
        {"games: 99999999999\n", "1: bad value \"99999999999\""},
        {"# a series\n\ngames:\n\n  99999999999999999999 games\n", "5: bad value \"99999999999999999999\""},
    };
    for (const auto& [text, quoted] : cases) {
        SeriesFolder folder(text);
        TestRunner runner;
        const std::string expected = std::string("tests/series.txt:") + quoted +
                                     " for the game count (expected a whole number from 1 to 2147483647)";
        EXPECT_EQ(load_error(runner), expected) << text;
        // The same message is also logged at ERROR level, so a refused series shows in the log as
        // well as to the caller.
        EXPECT_NE(folder.log().find("ERROR: " + expected), std::string::npos) << folder.log();
    }
}

// The crafted test-settings files kept for the fuzz regressions, each with the error it gives.
TEST(TestRunner, CraftedTestSettingsAreRefusedWithTheReason) {
    // Each name picks one kept reproducer file. The whole message is compared, so even the example
    // path in the no-case-base hint must match.
    const std::pair<std::string, std::string> cases[] = {
        {"game-count-of-20-digits",
         "tests/series.txt:1: bad value \"99999999999999999999\" for the game count "
         "(expected a whole number from 1 to 2147483647)"},
        {"no-case-base", "tests/series.txt names no case base (the third value, as in \"case base: "
                         "bwapi-data/caseLib/default.index\")"},
    };
    for (const auto& [name, expected] : cases) {
        SeriesFolder folder(testsupport::reproducer("test_settings", name));
        TestRunner runner;
        EXPECT_EQ(load_error(runner), expected) << name;
    }
}

// Every way an experiment could not be recorded (or would forfeit every game) is found before
// its first game, with the reason and the path.
TEST(TestRunner, ASeriesThatCouldNotBeRecordedOrPlayedIsRefusedBeforeAnyGame) {
    // Each row spoils a working series folder in one way, either through spoil or through an
    // injected write failure. It gives the start of the expected message and a text that appears
    // later in it.
    struct Case {
        const char* name;
        void (*spoil)(const SeriesFolder&);
        std::string inject_prefix; // writes to paths starting with it fail with inject_error
        int inject_error;
        std::string error;  // the start of the message
        std::string reason; // a text it holds
    };
    // The write-failure rows show that the runner writes through a .tmp- file beside each target,
    // and that both the results file and bwapi.ini are written during load, before any game. The
    // system's errno text follows the path.
    const Case cases[] = {
        {"no results folder", [](const SeriesFolder&) { std::filesystem::remove("results"); }, "", 0,
         "Could not write results file results/series.res: cannot open results/series.res.tmp-",
         "No such file or directory"},
        {"a full disk", [](const SeriesFolder&) {}, "results/", ENOSPC,
         "Could not write results file results/series.res: cannot write results/series.res.tmp-",
         "No space left on device"},
        {"a read-only bwapi-data", [](const SeriesFolder&) {}, "bwapi-data/", EROFS,
         "Could not write bwapi-data/bwapi.ini, which ends the series: cannot write "
         "bwapi-data/bwapi.ini.tmp-",
         "Read-only file system"},
        {"no case base named",
         [](const SeriesFolder& f) { f.dir.write("tests/series.txt", "games: 3\nmode: fast\n"); }, "", 0,
         "tests/series.txt names no case base", "case base: bwapi-data/caseLib/default.index"},
        {"a missing case base",
         [](const SeriesFolder& f) {
             f.dir.write("tests/series.txt", "games: 3\nmode: x\ncase base: none.index\n");
         },
         "", 0, "Could not read case base none.index: ", "No such file or directory"},
        {"a case base that is a folder",
         [](const SeriesFolder& f) {
             f.dir.make_dirs("lib.index");
             f.dir.write("tests/series.txt", "games: 3\nmode: x\ncase base: lib.index\n");
         },
         "", 0, "Could not read case base lib.index: ", "not a regular file"},
        {"a damaged case base",
         [](const SeriesFolder& f) {
             // A case base that cannot be parsed is reported with the byte offset where reading
             // stopped.
             f.dir.write("bwapi-data/caseLib/series.index", "22 serialization::archive 18 0 0 1000000 0");
         },
         "", 0, "Could not read case base bwapi-data/caseLib/series.index: ", " at byte 33"},
        {"a case base without cases",
         [](const SeriesFolder&) { vorn::Database().save("bwapi-data/caseLib/series.index"); }, "", 0,
         "Case base bwapi-data/caseLib/series.index holds no case", "No matches found!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeriesFolder folder;
        c.spoil(folder);
        // The injection is made after spoil, so spoil's own writes are not affected.
        testsupport::InjectedWriteFailure failure(c.inject_prefix, c.inject_error);
        TestRunner runner;
        const std::string error = load_error(runner);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(folder.log().find("ERROR: " + c.error), std::string::npos) << folder.log();
        // No results file may be left behind, and no claim may be held. A claims file may exist if
        // a claim was taken and then given back, but in that case it must be empty.
        EXPECT_FALSE(folder.dir.exists("results/series.res"));
        EXPECT_FALSE(runner.holds_claim());
        if (folder.dir.exists("results/series.res.claims")) {
            EXPECT_EQ(folder.dir.read("results/series.res.claims"), "") << "a claim given back";
        }
    }
}

TEST(TestRunner, TheCaseBaseReadToCheckItIsHandedOnOnce) {
    SeriesFolder folder;
    TestRunner runner;
    runner.load_settings(config_for("tests/series.txt"));
    // The case base that load_settings read in order to check it is handed over as a unique_ptr. A
    // second call gets null because ownership has already moved out.
    std::unique_ptr<vorn::CaseBase> cases = runner.take_case_base();
    ASSERT_NE(cases, nullptr);
    ASSERT_EQ(cases->case_count(), 1u);
    EXPECT_EQ(cases->stored_case(0).name, "two buildings");
    EXPECT_EQ(runner.take_case_base(), nullptr);
}

TEST(TestRunner, AResultsFileThatCannotBeWrittenAfterAGameEndsTheSeries) {
    SeriesFolder folder;
    folder.dir.write("bwapi-data/bwapi.ini", "[auto_menu]\nauto_menu = SINGLE_PLAYER\n");
    // One game is already recorded, and before keeps the file's bytes to show that the failed
    // write changes nothing.
    record_games("results/series.res", 1);
    const std::string before = folder.dir.read("results/series.res");
    TestRunner runner;
    runner.load_settings(config_for("tests/series.txt")); // a series of three games

    std::string err;
    {
        testsupport::InjectedWriteFailure full_disk("results/", ENOSPC); // the disk fills up
        // Stderr is captured around the game because end_game reports the failure there rather
        // than throwing.
        testing::internal::CaptureStderr();
        play_one_game(runner, TestRunner::outcome_won);
        err = testing::internal::GetCapturedStderr();
    }

    const std::string message = "Could not write results file results/series.res: cannot write "
                                "results/series.res.tmp-";
    EXPECT_EQ(err.rfind("ERROR: " + message, 0), 0u) << err;
    EXPECT_NE(err.find("No space left on device; the series stops\n"), std::string::npos) << err;
    EXPECT_NE(folder.log().find("ERROR: " + message), std::string::npos);
    // The failed write ends the series at once: all_games_done is true after one game of three,
    // and stop_automatic_games then sets auto_menu to OFF.
    EXPECT_TRUE(runner.all_games_done());
    runner.stop_automatic_games();
    ini host_config;
    host_config.load("bwapi-data/bwapi.ini");
    EXPECT_EQ(host_config.auto_menu, "OFF");
    EXPECT_EQ(folder.dir.read("results/series.res"), before);

    // Should the host play on, the series' next game is refused, the disk full or not.
    TestRunner next;
    // A new runner, with no injected failure, still refuses the series. Its thrown text has no
    // ERROR: prefix and is marked as coming from an earlier game.
    const std::string refused = load_error(next);
    EXPECT_EQ(refused.rfind("ERROR: " + message, 0), std::string::npos);
    EXPECT_EQ(refused.rfind(message, 0), 0u) << refused;
    EXPECT_NE(refused.find("(in an earlier game of this series)"), std::string::npos) << refused;
}

TEST(TestRunner, ASeriesThatCouldNotBeStoppedRefusesItsNextGame) {
    SeriesFolder folder("games: 1\nmode: fast\ncase base: bwapi-data\\caseLib\\series.index\n");
    folder.dir.write("bwapi-data/bwapi.ini", "[auto_menu]\nauto_menu = SINGLE_PLAYER\n");
    TestRunner runner;
    runner.load_settings(config_for("tests/series.txt"));
    runner.start_game("Two Rivers");
    runner.end_game(TestRunner::outcome_won, "Zerg");
    {
        // With bwapi-data read-only the menu cannot be turned off, so stop_automatic_games both
        // prints an ERROR line and throws.
        testsupport::InjectedWriteFailure read_only("bwapi-data/", EROFS);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(runner.all_games_done());
        EXPECT_THROW(runner.stop_automatic_games(), std::runtime_error);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(
            err.rfind("ERROR: Could not turn the automatic menu off in bwapi-data/bwapi.ini at the end of "
                      "the series: ",
                      0),
            0u)
            << err;
    }
    // The next runner refuses to load with that same failure, so a host whose menu stayed on does
    // not play on.
    TestRunner next;
    EXPECT_EQ(load_error(next).rfind("Could not turn the automatic menu off", 0), 0u);
}

// Two hosts playing one series in one folder: every game either of them ends is in the file.
TEST(TestRunner, TwoProcessesRecordingOneSeriesLoseNoGame) {
    // 100 games is more than the 40 that are played, so neither child is refused because the
    // series is finished. Each child uses a fresh TestRunner per game.
    SeriesFolder folder("games: 100\nmode: fast\ncase base: bwapi-data\\caseLib\\series.index\n");
    constexpr int per_process = 20;
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int game = 0; game < per_process; ++game) {
                TestRunner runner;
                runner.load_settings(config_for("tests/series.txt"));
                runner.start_game("Process " + std::to_string(process));
                runner.end_game(TestRunner::outcome_won, "Zerg");
            }
            ::_exit(testing::Test::HasFailure() ? 1 : 0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<TestRunner::TestData> saved;
    ASSERT_TRUE(read_results_file("results/series.res", saved));
    // Exactly 40 games, numbered 0 to 39 in order, means no game number was handed out twice and
    // no write replaced another process's game.
    ASSERT_EQ(saved.size(), 2u * per_process);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].number, static_cast<int>(i));
    }
}

namespace {

// The results file of two recorded games, its count of games changed to count, and extra after it.
std::string two_games_counted(const std::string& count, const std::string& extra = "") {
    // Two default games, numbered 0 and 1, are formatted. The first " 0 0 2 " in the text is then
    // replaced. If the pattern were missing, find would return npos and replace would throw
    // std::out_of_range.
    std::vector<TestRunner::TestData> games(2);
    games[1].number = 1;
    std::string text = format_results(games);
    const std::size_t at = text.find(" 0 0 2 ");
    text.replace(at, 7, " 0 0 " + count + " ");
    return text + extra;
}

// One way to spoil the results file, with the text its error must contain.
struct ResultsFault {
    const char* name;
    void (*spoil)(const ScopedWorkDir&);
    std::string reason; // what the message says after the file's name
};

// Everything at the results file's place that is not one whole archive of games.
const ResultsFault results_faults[] = {
    {"damaged",
     [](const ScopedWorkDir& dir) { dir.write("results/series.res", "22 serialization::archive 9 0 0 4 x"); },
     "a collection's count 4 is more than the 2 bytes left can hold at byte 32"},
    {"empty", [](const ScopedWorkDir& dir) { dir.write("results/series.res", ""); },
     "the archive ends where the archive signature should be"},
    {"a folder", [](const ScopedWorkDir&) { std::filesystem::create_directory("results/series.res"); },
     "is a folder, not a regular file"},
    {"a pipe", [](const ScopedWorkDir&) { ASSERT_EQ(::mkfifo("results/series.res", 0644), 0); },
     "is not a regular file"},
    {"a case base", [](const ScopedWorkDir&) { seriestest::write_case_base("results/series.res", "a case"); },
     "at byte"},
    {"a count above its games",
     [](const ScopedWorkDir& dir) { dir.write("results/series.res", two_games_counted("3")); },
     "the archive ends where"},
    {"a count below its games",
     [](const ScopedWorkDir& dir) { dir.write("results/series.res", two_games_counted("1")); },
     "data after the last of its 1 games at byte"},
    {"data after the last game",
     [](const ScopedWorkDir& dir) { dir.write("results/series.res", two_games_counted("2", "0\n")); },
     "data after the last of its 2 games at byte"},
};

// The file is read only when it is a regular file. The folder, pipe and missing cases therefore
// compare as empty, and no FIFO is opened, since opening one would block.
std::string results_bytes(const ScopedWorkDir& dir) {
    return std::filesystem::is_regular_file("results/series.res") ? dir.read("results/series.res") : "";
}

} // namespace

TEST(TestRunner, AResultsFileThatDoesNotReadWholeStopsTheSeriesBeforeTheGameAndStaysAsItIs) {
    for (const ResultsFault& fault : results_faults) {
        SCOPED_TRACE(fault.name);
        SeriesFolder folder;
        fault.spoil(folder.dir);
        // before is taken after spoiling, so the final check shows that the load left the spoilt
        // file exactly as it found it.
        const std::string before = results_bytes(folder.dir);
        TestRunner runner;
        const std::string error = load_error(runner);
        EXPECT_EQ(error.rfind("Could not read results file results/series.res: ", 0), 0u) << error;
        EXPECT_NE(error.find(fault.reason), std::string::npos) << error;
        EXPECT_NE(folder.log().find("ERROR: Could not read results file results/series.res"),
                  std::string::npos);
        // A read failure stops before any claim is taken, so not even an empty claims file is
        // made, unlike the write failures above.
        EXPECT_FALSE(runner.holds_claim());
        EXPECT_FALSE(folder.dir.exists("results/series.res.claims"));
        EXPECT_EQ(results_bytes(folder.dir), before);
    }
}

// The file is read again, whole, before the game is added: one spoilt while the game ran is
// never rewritten, and the series stops.
TEST(TestRunner, AResultsFileThatDoesNotReadWholeAfterTheGameIsNotRewritten) {
    for (const ResultsFault& fault : results_faults) {
        SCOPED_TRACE(fault.name);
        SeriesFolder folder;
        TestRunner runner;
        runner.load_settings(config_for("tests/series.txt"));
        // Spoiling after load_settings means the file was whole when loading and went bad while
        // the game ran.
        fault.spoil(folder.dir);
        const std::string before = results_bytes(folder.dir);
        testing::internal::CaptureStderr();
        play_one_game(runner, TestRunner::outcome_won);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("ERROR: Could not read results file results/series.res: ", 0), 0u) << err;
        EXPECT_NE(err.find(fault.reason), std::string::npos) << err;
        EXPECT_NE(err.find("; the series stops"), std::string::npos) << err;
        EXPECT_EQ(results_bytes(folder.dir), before);
        // The failure ends the series, so no later game writes over the spoilt file either.
        EXPECT_TRUE(runner.all_games_done());
        EXPECT_FALSE(runner.holds_claim());
    }
}

TEST(TestRunner, SeriesCompletesWithTheLastGameAndTurnsTheAutoMenuOff) {
    struct Case {
        int recorded_before;
        bool done;
    };
    // The series holds three games, so with two already recorded the new game is the last one, and
    // with one it is not. Game numbers count from zero, so the new game's number equals the number
    // recorded before it.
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
        // The question changes nothing; the module stops the host's games when the answer is yes.
        EXPECT_EQ(ini_auto_menu(), "ON");
        if (runner.all_games_done()) {
            runner.stop_automatic_games();
        }

        ini host_config;
        host_config.load("bwapi-data/bwapi.ini");
        EXPECT_EQ(host_config.auto_menu, c.done ? "OFF" : "ON");
        // Only auto_menu may change; the ai entry must survive the rewrite of bwapi.ini.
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
    // Each game uses a new runner, as a separate host process would.
    for (int game = 0; game < 2; ++game) {
        TestRunner runner;
        runner.load_settings(config_for("tests/series.txt"));
        runner.start_game("Two Rivers");
        if (game == 0) {
            // record_error makes the stored outcome error and keeps its text, even though end_game
            // is then given outcome_lost.
            runner.record_error("No matches found!");
        }
        runner.end_game(TestRunner::outcome_lost, "Protoss");
        // recorded_games counts every game in the file, including those from earlier runners, so
        // the second runner sees 2.
        EXPECT_EQ(runner.recorded_games(), static_cast<std::size_t>(game + 1));
    }
    std::vector<TestRunner::TestData> saved;
    ASSERT_TRUE(read_results_file("results/series.res", saved));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].outcome, TestRunner::outcome_error);
    EXPECT_EQ(saved[0].error, "No matches found!");
    EXPECT_EQ(saved[1].outcome, TestRunner::outcome_lost);
    EXPECT_EQ(saved[1].number, 1);
}

TEST(TestRunner, SelectionsAreTimedInPairs) {
    SeriesFolder folder;
    TestRunner runner;
    runner.load_settings(config_for("tests/series.txt"));
    runner.start_game("Two Rivers");
    Case chosen;
    chosen.name = "rush";
    // end_selection without an open selection throws, and so does a second start_selection while
    // one is open. Only a matched pair adds a selection with its case name, score and elapsed
    // time.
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
    // The mock reports no case base path. After a played game it has recorded nothing, never
    // finishes the series and writes no results file.
    EXPECT_EQ(runner.database_path(), "");
    runner.start_selection();
    runner.end_selection(Case{}, 0.25f);
    EXPECT_EQ(runner.current_game().selections.size(), 1u);
    play_one_game(runner, TestRunner::outcome_won);
    EXPECT_EQ(runner.recorded_games(), 0u);
    EXPECT_FALSE(runner.all_games_done());
    EXPECT_FALSE(folder.dir.exists("results/series.res"));
}
