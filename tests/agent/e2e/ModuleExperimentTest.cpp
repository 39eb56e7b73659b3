// The real module against the simulated game: experiment mode, its fall-backs and the frame
// guard's handling of layer errors.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

#include <sim/Map.h>
#include <sim/Session.h>

#include "SeriesSupport.h"
#include "config/Ini.h"
#include "module/Ombrafel.h"
#include "support/Layers.h"
#include "support/TempDir.h"
#include "support/TinyGame.h"
#include "support/WriteFailure.h"

using seriestest::count_lines_with;
using testsupport::ScopedWorkDir;
using testsupport::TinyGame;

namespace {

// Every test plays on this one map from the project's source tree, so game length is set by the
// frame limit passed to options, not by the map.
sim::Map open_field() {
    return sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/maps/test/open.map");
}

// A replay gets self_index -1 and a live game gets 0, so only a replay runs the module without a
// side of its own; AReplayIsNotRecorded depends on this.
sim::GameOptions options(int frame_limit, bool replay = false) {
    sim::GameOptions result;
    result.frame_limit = frame_limit;
    result.replay = replay;
    result.self_index = replay ? -1 : 0;
    return result;
}

// A game folder with logs, results and a case base; settings.txt names tests/series.txt.
struct Folder {
    // The damage lambdas below also act on bare relative paths such as "settings.txt" and
    // "results" through std::filesystem and mkfifo. These reach the same files as dir's methods
    // only while the working directory is this folder.
    ScopedWorkDir dir;
    // Both case bases are readable: series.index holds the case "two buildings" and default.index
    // holds "default case". The ini starts with auto_menu SINGLE_PLAYER so that
    // AGameWhoseResultsCannotBeWrittenEndsTheSeries can see it turned OFF.
    Folder() {
        dir.make_dirs("bwapi-data/logs");
        dir.make_dirs("results");
        dir.make_dirs("bwapi-data/caseLib");
        seriestest::write_case_base("bwapi-data/caseLib/series.index", "two buildings");
        seriestest::write_case_base("bwapi-data/caseLib/default.index", "default case");
        dir.write("bwapi-data/bwapi.ini", "[auto_menu]\nauto_menu = SINGLE_PLAYER\n");
    }
    void experiment(int games, const std::string& case_base) const {
        dir.write("settings.txt", "tests/series.txt\n1\n0\n");
        dir.write("tests/series.txt", "games: " + std::to_string(games) +
                                          "\nsetting: plain\ncase base: " + case_base + "\nnote: module\n");
    }
    // Every test reads the module's log from here and counts lines in it, so a message logged
    // twice shows up as a count of 2.
    std::string log() const { return dir.read("bwapi-data/logs/vorn.log"); }
};

// Plays one game of the module to its end (frame limit, or the module leaving).
void play(TinyGame& game, int max_frames = 1000) {
    // The module is made before the session, so a constructor that throws escapes from play before
    // any frame runs.
    Ombrafel module;
    sim::Session session(game.game, &module);
    session.start();
    // The body is empty because step advances the game; the loop stops at max_frames or once step
    // returns false.
    for (int frame = 0; frame < max_frames && session.step(); ++frame) {
    }
    // Finishing is where the game's results are written: the write-failure test captures the error
    // text around this very call.
    session.finish();
}

} // namespace

// A three-game series whose only layer throws on its first update: the frame guard records one
// game with the error outcome, and the module leaves at once.
TEST(ModuleExperiment, LayerErrorRecordsTheErrorOutcomeAndLeavesTheGame) {
    Folder folder;
    folder.experiment(3, "bwapi-data/caseLib/series.index");
    TinyGame game(open_field(), options(500));
    Ombrafel module;
    sim::Session session(game.game, &module);
    session.start();
    // In place of the game's layers, one that fails in its first update.
    auto failing = std::make_unique<testsupport::ScriptedLayer>();
    // The scripted layer runs each entry of on_update in turn, so this single throwing entry fails
    // the first update.
    failing->on_update.push_back([] { throw std::runtime_error("the layer failed"); });
    // The layers are swapped in after start and before the first step, so the failing layer sees
    // the first update.
    module.install_layers(std::move(failing), nullptr, nullptr);
    for (int frame = 0; frame < 500 && session.step(); ++frame) {
    }
    session.finish();

    EXPECT_TRUE(game.game.left_game());
    // The game ending before frame 10 shows the module left right after the error and did not wait
    // for the 500-frame limit.
    EXPECT_LT(game.game.getFrameCount(), 10);
    auto games = seriestest::recorded("results/series.res");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].outcome, vorn::TestRunner::outcome_error);
    EXPECT_EQ(games[0].error, "the layer failed");
    EXPECT_TRUE(games[0].selections.empty());
    const std::string log = folder.log();
    // Exactly one log line is expected, because after the error the module is out of the game and
    // no later frame repeats it.
    EXPECT_EQ(count_lines_with(log, "ERROR: the layer failed in frame"), 1) << log;
    EXPECT_EQ(count_lines_with(log, "Testrunner did run with outcome 0"), 1);
}

// Without settings.txt the module is not in experiment mode, so it plans with default.index; here
// that file is empty.
TEST(ModuleExperiment, OutsideExperimentModeAnEmptyCaseBaseFailsOncePerFrameAndTheGameGoesOn) {
    Folder folder;
    folder.dir.write("bwapi-data/caseLib/default.index", ""); // no readable case base
    // A limit of 6 ends the game at frame 6, which leaves frames 1 to 5 to fail.
    TinyGame game(open_field(), options(6));
    play(game);

    EXPECT_FALSE(game.game.left_game());
    const std::string log = folder.log();
    EXPECT_EQ(count_lines_with(log, "Creating planner with default database"), 1);
    // The frame limit ends the game at frame 6: frames 1 to 5 each fail once.
    EXPECT_EQ(count_lines_with(log, "ERROR: No matches found! in frame"), 5) << log;
    // The substring "in frame 1" would also match "in frame 10"; the check holds only because the
    // frames stay below 10.
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_EQ(count_lines_with(log, "ERROR: No matches found! in frame " + std::to_string(frame)), 1);
    }
    // A failed selection must not leave a selection pending, or the next frame would log "Already
    // selecting a case".
    EXPECT_EQ(count_lines_with(log, "Already selecting a case"), 0);
    // Outside experiment mode nothing is recorded, so no results file may appear.
    EXPECT_FALSE(folder.dir.exists("results/series.res"));
}

TEST(ModuleExperiment, PlansWithTheDefaultCaseBaseOutsideExperimentMode) {
    Folder folder;
    TinyGame game(open_field(), options(3));
    play(game);
    const std::string log = folder.log();
    const auto lines = seriestest::lines_of(log);
    EXPECT_EQ(count_lines_with(log, "Running tests"), 1);
    EXPECT_EQ(count_lines_with(log, "....ran tests"), 1);
    EXPECT_EQ(count_lines_with(log, "Created planner"), 1);
    // The default case base's single case is the one the planner logs.
    EXPECT_EQ(count_lines_with(log, "Logging for case with name default case"), 1);
    EXPECT_EQ(count_lines_with(log, "Testrunner did run"), 0);
}

TEST(ModuleExperiment, AnExperimentThatCannotBeRecordedMakesNoModule) {
    // Rulings 1.114, 1.115: the constructor fails with the reason, nothing is played or written.
    struct Case {
        const char* name;
        // Captureless lambdas convert to this plain function pointer, so each case can damage the
        // folder its loop run has just made.
        void (*damage)(const Folder&);
        std::string error;
    };
    const Case cases[] = {
        {"missing test settings", [](const Folder& f) { f.dir.write("settings.txt", "tests/none.txt\n"); },
         "Could not open file: tests/none.txt"},
        {"unreadable results",
         [](const Folder& f) { f.dir.write("results/series.res", "22 serialization::archive 9 broken"); },
         "Could not read results file results/series.res"},
        {"negative game count",
         [](const Folder& f) { f.dir.write("tests/series.txt", "games: -1\ncase base: x.index\n"); },
         "tests/series.txt:1: bad value \"-1\" for the game count (expected a whole number from 1 to "
         "2147483647)"},
        {"a game count of 2.5",
         [](const Folder& f) { f.dir.write("tests/series.txt", "games: 2.5\ncase base: x.index\n"); },
         "tests/series.txt:1: bad value \"2.5\" for the game count"},
        {"settings.txt a pipe",
         [](const Folder&) {
             // mkfifo fails on an existing path, so the settings file is removed first; the ASSERT
             // stops this lambda if the pipe cannot be made.
             std::filesystem::remove("settings.txt");
             ASSERT_EQ(::mkfifo("settings.txt", 0644), 0);
         },
         "Could not read settings.txt: it is not a regular file"},
        {"settings.txt a folder",
         [](const Folder& f) {
             std::filesystem::remove("settings.txt");
             f.dir.make_dirs("settings.txt");
         },
         "Could not read settings.txt: it is a folder, not a regular file"},
        {"a game speed that is not a number",
         [](const Folder& f) { f.dir.write("settings.txt", "tests/series.txt\n1\nfast\n"); },
         "settings.txt:3: bad value \"fast\" for the game speed"},
        {"a results file that is a pipe",
         [](const Folder&) { ASSERT_EQ(::mkfifo("results/series.res", 0644), 0); },
         "Could not read results file results/series.res: results/series.res is not a regular file"},
        {"no results folder", [](const Folder&) { std::filesystem::remove("results"); },
         "Could not write results file results/series.res"},
        {"no case base named",
         [](const Folder& f) { f.dir.write("tests/series.txt", "games: 3\nsetting: x\n"); },
         "tests/series.txt names no case base"},
        {"a missing case base", [](const Folder& f) { f.experiment(1, "bwapi-data/caseLib/missing.index"); },
         "Could not read case base bwapi-data/caseLib/missing.index: No such file or directory"},
        {"a case base that does not parse",
         [](const Folder& f) { f.dir.write("bwapi-data/caseLib/series.index", "not a case base"); },
         "Could not read case base bwapi-data/caseLib/series.index: "},
        {"a case base without cases",
         [](const Folder&) { vorn::Database().save("bwapi-data/caseLib/series.index"); },
         "Case base bwapi-data/caseLib/series.index holds no case"},
        {"a case base whose only composite has no children",
         [](const Folder&) {
             vorn::Database childless;
             childless.composites.emplace_back();
             childless.save("bwapi-data/caseLib/series.index");
         },
         "Case base bwapi-data/caseLib/series.index holds no case"},
    };
    // Each case gets a fresh folder, set up as a valid one-game series, and then breaks a single
    // thing in it.
    for (const auto& c : cases) {
        Folder folder;
        folder.experiment(1, "bwapi-data/caseLib/series.index");
        c.damage(folder);
        const bool had_results = folder.dir.exists("results/series.res");
        // The results are read only when they are a regular file, so a pipe with no writer is
        // never opened and cannot block the test.
        const bool regular_results = std::filesystem::is_regular_file("results/series.res");
        const std::string results_before = regular_results ? folder.dir.read("results/series.res") : "";

        std::string error;
        try {
            // Only the constructor is expected to fail; nothing is played.
            Ombrafel module;
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // rfind from position 0 is a prefix match. The parse-failure case expects only the text up
        // to ": " because the serializer's own message follows it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
        EXPECT_EQ(count_lines_with(folder.log(), "ERROR: " + c.error), 1) << c.name << "\n" << folder.log();
        // The failed constructor must neither create nor delete the results file, and below, must
        // not change its contents.
        EXPECT_EQ(folder.dir.exists("results/series.res"), had_results) << c.name;
        if (regular_results) {
            EXPECT_EQ(folder.dir.read("results/series.res"), results_before) << c.name;
        }
    }
}

TEST(ModuleExperiment, AFinishedExperimentMakesNoModuleAndSaysWhy) {
    Folder folder;
    folder.experiment(1, "bwapi-data/caseLib/series.index");
    TinyGame game(open_field(), options(3));
    play(game);
    // One recorded game of one makes the series complete.
    ASSERT_EQ(seriestest::recorded("results/series.res").size(), 1u);

    try {
        Ombrafel module;
        // This line is reached only if the constructor did not throw.
        ADD_FAILURE() << "a module for a finished experiment";
    } catch (const vorn::SeriesComplete& e) {
        EXPECT_STREQ(e.what(), "the experiment results/series.res holds 1 of 1 games");
    }
    // Refusing the module must leave the recorded game alone.
    EXPECT_EQ(seriestest::recorded("results/series.res").size(), 1u);
}

TEST(ModuleExperiment, TheGamePlansWithTheCaseBaseReadWhenTheModuleWasMade) {
    // The case base is read once, when the module is made (to refuse one that cannot serve),
    // and that reading is what the planner plans with: a file changed since is not read again.
    Folder folder;
    folder.experiment(3, "bwapi-data/caseLib/series.index");
    TinyGame game(open_field(), options(3));
    Ombrafel module;
    // The file is rewritten after the module exists; the selection checked below still names "two
    // buildings", the case read at construction.
    seriestest::write_case_base("bwapi-data/caseLib/series.index", "written after the check");
    sim::Session session(game.game, &module);
    session.start();
    while (session.step()) {
    }
    session.finish();

    auto games = seriestest::recorded("results/series.res");
    ASSERT_EQ(games.size(), 1u);
    ASSERT_EQ(games[0].selections.size(), 1u);
    EXPECT_EQ(games[0].selections[0].case_name, "two buildings");
}

TEST(ModuleExperiment, AGameWhoseResultsCannotBeWrittenEndsTheSeries) {
    Folder folder;
    folder.experiment(3, "bwapi-data/caseLib/series.index");
    TinyGame game(open_field(), options(3));
    Ombrafel module;
    std::string err;
    {
        // While this object lives, writes under results/ fail with ENOSPC. The enclosing block
        // ends it before the next module is made.
        testsupport::InjectedWriteFailure full_disk("results/", ENOSPC); // the disk fills up
        sim::Session session(game.game, &module);
        session.start();
        while (session.step()) {
        }
        // The write error is printed to stderr during finish, so the capture spans only that call.
        testing::internal::CaptureStderr();
        session.finish();
        err = testing::internal::GetCapturedStderr();
    }

    // The temporary file's name goes on past "tmp-" with a part that varies, so only the start of
    // the message is matched, and its end is found separately below.
    EXPECT_EQ(err.rfind("ERROR: Could not write results file results/series.res: cannot write "
                        "results/series.res.tmp-",
                        0),
              0u)
        << err;
    EXPECT_NE(err.find(": No space left on device; the series stops\n"), std::string::npos) << err;
    // The failed temporary write never becomes the results file.
    EXPECT_FALSE(folder.dir.exists("results/series.res"));
    // The game's outcome is still logged even though it could not be recorded.
    EXPECT_EQ(count_lines_with(folder.log(), "Testrunner did run with outcome 1"), 1) << folder.log();
    vorn::ini host_config;
    host_config.load("bwapi-data/bwapi.ini");
    // Setting auto_menu to OFF in the host's ini is how the module stops the series.
    EXPECT_EQ(host_config.auto_menu, "OFF");

    // The host plays on regardless (here: the disk has room again): the next module is not made.
    EXPECT_THROW(Ombrafel next, std::runtime_error);
}

// A replay still runs the tests and ends with onEnd(0), but the test runner does not run and no
// results file is written.
TEST(ModuleExperiment, AReplayIsNotRecorded) {
    Folder folder;
    folder.experiment(1, "bwapi-data/caseLib/series.index");
    TinyGame game(open_field(), options(3, true));
    play(game);
    const std::string log = folder.log();
    EXPECT_EQ(count_lines_with(log, "....ran tests"), 1);
    EXPECT_EQ(count_lines_with(log, "onEnd(0)"), 1);
    EXPECT_EQ(count_lines_with(log, "Testrunner did run"), 0);
    EXPECT_FALSE(folder.dir.exists("results/series.res"));
}

TEST(ModuleExperiment, OnlyTheSettingsReadArePassedToTheHost) {
    struct Case {
        const char* settings;
        bool gui;
        int speed;
    };
    // The speed of a fresh game with no module run gives the host's own default, which a missing
    // speed line must leave unchanged.
    const int host_speed = [] {
        TinyGame probe(open_field(), options(3));
        return probe.game.local_speed();
    }();
    // A speed line is passed on (7), a GUI line of 0 turns the GUI off, and with no settings.txt
    // both the GUI and the speed keep the host's values.
    const Case cases[] = {
        {"\n0\n7\n", false, 7},
        {"\n0\n", false, host_speed},
        {nullptr, true, host_speed},
    };
    for (const auto& c : cases) {
        Folder folder;
        // A null settings entry leaves the folder without a settings.txt.
        if (c.settings) {
            folder.dir.write("settings.txt", c.settings);
        }
        TinyGame game(open_field(), options(3));
        play(game);
        EXPECT_EQ(game.game.isGUIEnabled(), c.gui) << (c.settings ? c.settings : "no settings.txt");
        EXPECT_EQ(game.game.local_speed(), c.speed) << (c.settings ? c.settings : "no settings.txt");
    }
}
