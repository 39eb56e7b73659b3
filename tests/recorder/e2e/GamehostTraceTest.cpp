// The recorder plug-in end to end: gamehost plays games of built-in players, then replays them
// with libSkarnel.so, in a copy of the game folder template.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <boost/archive/text_iarchive.hpp>
#include <runner/Replay.h>
#include <runner/ReplayMaker.h>

#include "files/TraceIndex.h"
#include "support/FolderFaults.h"
#include "support/GameFolder.h"
#include "support/LogLines.h"
#include "trace/Trace.h"

namespace {

using Lines = std::vector<std::string>;

const std::string small_map = "maps/test/open.map";
const std::string already_traced = "This replay has already been traced, stopping.";

using testsupport::HostRun;

// A copy of game/ with the recorder library in bwapi-data/AI; STARCRAFT_LOCATION names it for
// every gamehost run.
class TraceFolder : public testsupport::GameFolder {
public:
    TraceFolder() : GameFolder(SKARNEL_PATH) {}

    // Replays the configuration's pattern with the recorder until the series stops.
    void configure_recorder(const std::string& replays) const {
        configure({{"ai", "bwapi-data/AI/libSkarnel.so"},
                   {"auto_menu", "SINGLE_PLAYER"},
                   {"map", replays},
                   {"save_replay", ""}});
    }

    HostRun play(const std::string& arguments) const {
        return gamehost("--quiet " + arguments, {{"STARCRAFT_LOCATION", root().string()}});
    }

    Lines log() const { return testsupport::log_messages(read("bwapi-data/logs/anal.log")); }
    void clear_log() const { write("bwapi-data/logs/anal.log", ""); }

    std::vector<std::string> index() const {
        std::vector<std::string> keys;
        EXPECT_EQ(vorn::read_trace_index(path("traces/traces"), keys), "");
        return keys;
    }

    void write_scripted_replay(const std::string& relative, int players, int winner) const {
        const sim::Map map = sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/" + small_map);
        std::vector<runner::ReplayPlayer> specs;
        for (int i = 0; i < players; ++i) {
            specs.push_back({"Player-" + std::to_string(i), BWAPI::Races::Protoss});
        }
        runner::write_replay(path(relative), runner::scripted_replay(map, small_map, specs, 200, winner));
    }
};

// The lines a traced replay adds to the log, neutral player's name aside.
Lines traced_replay_lines(const std::string& key, const runner::Replay& replay) {
    Lines lines = {"load pre", "log post",      "onStart", "-------------- NEW TRACE ---------------",
                   key,        "Map is: " + key};
    for (std::size_t id = 0; id < replay.players.size(); ++id) {
        lines.push_back("Player at pos " + std::to_string(id) + " did win? " +
                        (static_cast<int>(id) == replay.winner ? "1" : "0") + " name is " +
                        replay.players[id].name);
    }
    lines.push_back("Player at pos 2 did win? 0 name is ");
    lines.push_back("Found a winner at " + std::to_string(replay.winner) + " with name " +
                    replay.players[static_cast<std::size_t>(replay.winner)].name + "!");
    return lines;
}

// The neutral player's name is the host's: compare that line up to the name.
void expect_log(const Lines& actual, const Lines& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == "Player at pos 2 did win? 0 name is ") {
            EXPECT_EQ(actual[i].rfind(expected[i], 0), 0u) << actual[i];
        } else {
            EXPECT_EQ(actual[i], expected[i]) << "line " << i;
        }
    }
}

TEST(GamehostTrace, TracesTwoReplaysOnceThenStopsTheSeries) {
    TraceFolder folder;
    folder.configure(
        {{"ai", ""}, {"auto_menu", "SINGLE_PLAYER"}, {"map", small_map}, {"save_replay", "replays/"}});
    const HostRun games = folder.play("--games 2 --seed 1");
    ASSERT_EQ(games.exit_code, 0) << games.err;
    ASSERT_EQ(games.result_lines().size(), 2u) << games.out;
    const std::string first = "replays/open-1.rep";
    const std::string second = "replays/open-2.rep";
    ASSERT_TRUE(folder.exists(first) && folder.exists(second)) << games.out;
    const runner::Replay first_replay = runner::read_replay(folder.path(first));
    const runner::Replay second_replay = runner::read_replay(folder.path(second));
    ASSERT_NE(first_replay.winner, -1);
    ASSERT_NE(second_replay.winner, -1);

    // Both new: each is traced and entered in the index.
    folder.configure_recorder("replays/*.rep");
    const HostRun traced = folder.play("--games 2");
    ASSERT_EQ(traced.exit_code, 0) << traced.err;
    EXPECT_EQ(traced.replay_lines().size(), 2u) << traced.out;
    EXPECT_TRUE(traced.result_lines().empty()) << traced.out;
    Lines expected = traced_replay_lines(first, first_replay);
    const Lines then = traced_replay_lines(second, second_replay);
    expected.insert(expected.end(), then.begin(), then.end());
    expect_log(folder.log(), expected);
    EXPECT_TRUE(folder.exists("traces/open-1.rep.trace"));
    EXPECT_TRUE(folder.exists("traces/open-2.rep.trace"));
    EXPECT_EQ(folder.index(), (std::vector<std::string>{first, second}));
    const std::string trace_text = folder.read("traces/open-1.rep.trace");
    ASSERT_FALSE(trace_text.empty());
    EXPECT_NE(trace_text.back(), '\n');
    std::istringstream trace_stream(trace_text);
    vorn::Trace trace;
    boost::archive::text_iarchive(trace_stream) >> trace;
    EXPECT_EQ(trace.game.map_name,
              sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/" + small_map).name);
    EXPECT_EQ(trace.game.replay_frames, first_replay.end_frame);
    ASSERT_EQ(trace.players.size(), 2u);
    EXPECT_EQ(trace.players[1].name, first_replay.players[1].name);
    EXPECT_FALSE(trace.units.empty());
    EXPECT_FALSE(trace.buildings.empty());
    EXPECT_EQ(trace.winner, first_replay.players[static_cast<std::size_t>(first_replay.winner)].name);

    // Played again, each is passed over: the game folder notes the replays the recorder saw to
    // their end, and no later run plays them.
    folder.clear_log();
    folder.configure_recorder("replays/*.rep");
    const HostRun again = folder.play("--games 5");
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.out,
              "series over after 0 replays: no replay of replays/*.rep is left to play: 2 skipped as "
              "already done\n");
    EXPECT_TRUE(folder.log().empty());

    // Without that note, each is refused by the recorder itself: the stop file replaces the
    // configuration and the series ends after that game.
    std::filesystem::remove(folder.path("replays.done"));
    for (const std::string& replay : {first, second}) {
        folder.clear_log();
        folder.configure_recorder(replay);
        const HostRun refused = folder.play("--games 5");
        ASSERT_EQ(refused.exit_code, 0) << refused.err;
        EXPECT_EQ(refused.replay_lines().size(), 1u) << replay << "\n" << refused.out;
        EXPECT_EQ(folder.log(), (Lines{"load pre", "log post", already_traced, replay,
                                       "-------------- END TRACE ---------------", "copy returned 0"}));
        EXPECT_NE(refused.err.find("Skarnel: " + replay +
                                   " is in the index of traced replays (traces/traces), so it is not traced "
                                   "again; the series of replays is stopped"),
                  std::string::npos)
            << refused.err;
        EXPECT_EQ(folder.read("bwapi-data/bwapi.ini"), folder.read("bwapi-data/stop_replays.ini"));
    }
    EXPECT_EQ(folder.index(), (std::vector<std::string>{first, second}));
}

TEST(GamehostTrace, ThreePlayerReplayIsRefusedAndReplayWithoutWinnerIsNotStored) {
    TraceFolder folder;
    folder.write_scripted_replay("replays/a-nowinner.rep", 2, -1);
    folder.write_scripted_replay("replays/b-three.rep", 3, 0);
    folder.configure_recorder("replays/*.rep");

    const HostRun run = folder.play("--games 5");

    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The replay without a winner is played, then the three-player replay stops the series.
    EXPECT_EQ(run.replay_lines().size(), 2u) << run.out;
    const Lines log = folder.log();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(std::find(log.begin(), log.end(), "Could not find winner for game: a-nowinner.rep"), log.end());
    const Lines refusal = {"More than 2 players, no tracing replay replays/b-three.rep, count is 3",
                           "copy returned 0"};
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(Lines(log.end() - 2, log.end()), refusal);
    EXPECT_FALSE(folder.exists("traces/a-nowinner.rep.trace"));
    EXPECT_FALSE(folder.exists("traces/b-three.rep.trace"));
    EXPECT_FALSE(folder.exists("traces/traces"));
    EXPECT_EQ(folder.read("bwapi-data/bwapi.ini"), folder.read("bwapi-data/stop_replays.ini"));
}

// A replay series with the recorder that nothing stops from inside (it cannot write its stop file
// into this folder) plays each replay once, then says why it ended.
struct Runaway {
    std::string name;
    std::string location; // STARCRAFT_LOCATION: empty (unset), or "elsewhere" (another folder)
};

class GamehostRunaway : public testing::TestWithParam<Runaway> {};

TEST_P(GamehostRunaway, PlaysEachReplayOnceAndSaysWhyItStopped) {
    const Runaway& runaway = GetParam();
    TraceFolder folder;
    folder.write_scripted_replay("replays/a.rep", 2, 0);
    folder.write_scripted_replay("replays/b.rep", 2, 1);
    const std::string elsewhere = (folder.root().parent_path() / "elsewhere").string();
    std::filesystem::create_directories(elsewhere + "/bwapi-data");
    folder.write("../elsewhere/bwapi-data/stop_replays.ini", folder.read("bwapi-data/stop_replays.ini"));
    folder.write("../elsewhere/bwapi-data/bwapi.ini", "; the other folder's own\n");
    const testsupport::Environment environment = {
        {"STARCRAFT_LOCATION", runaway.location == "elsewhere" ? elsewhere : ""}};
    const std::string played_once =
        "series over after 2 replays: no replay of replays/*.rep is left to play: 2 played in this run\n";

    folder.configure_recorder("replays/*.rep");
    const HostRun first = folder.gamehost("--quiet", environment);
    EXPECT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(first.replay_lines().size(), 2u) << first.out;
    EXPECT_NE(first.out.find(played_once), std::string::npos) << first.out;
    const bool warned = first.err.find("gamehost: warning: STARCRAFT_LOCATION is " + elsewhere +
                                       ", not the game folder") != std::string::npos;
    EXPECT_EQ(warned, runaway.location == "elsewhere") << first.err;

    // Played again: the game folder notes the replays the recorder saw to their end, so none is
    // played again, wherever the recorder's stop file would go.
    const HostRun again = folder.gamehost("--quiet", environment);
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.out,
              "series over after 0 replays: no replay of replays/*.rep is left to play: 2 skipped as "
              "already done\n");

    // Without that note: with the stop file in this folder the first refused replay ends the
    // series; else the run is bounded all the same.
    std::filesystem::remove(folder.path("replays.done"));
    const HostRun second = folder.gamehost("--quiet", environment);
    EXPECT_EQ(second.exit_code, 0) << second.err;
    if (runaway.location.empty()) {
        ASSERT_EQ(second.replay_lines().size(), 1u) << second.out;
        EXPECT_NE(
            second.replay_lines()[0].find("winner=none frames=0 game_seconds=0.0 (Skarnel left at frame 0)"),
            std::string::npos)
            << second.out;
        EXPECT_NE(second.out.find("series over after 1 replay: auto_menu is OFF in bwapi-data/bwapi.ini\n"),
                  std::string::npos)
            << second.out;
    } else {
        EXPECT_EQ(second.replay_lines().size(), 2u) << second.out;
        EXPECT_NE(second.out.find(played_once), std::string::npos) << second.out;
    }
    if (runaway.location == "elsewhere") {
        EXPECT_EQ(folder.read("../elsewhere/bwapi-data/bwapi.ini"),
                  folder.read("bwapi-data/stop_replays.ini"));
    }
}

INSTANTIATE_TEST_SUITE_P(GamehostTrace, GamehostRunaway,
                         testing::Values(Runaway{"LocationUnset", ""},
                                         Runaway{"LocationElsewhere", "elsewhere"}),
                         [](const testing::TestParamInfo<Runaway>& info) { return info.param.name; });

// A recorder that cannot write its traces or its index makes no further module: gamehost says so
// and stops the series with exit code 1, before the first replay when the folder fails a test
// write, after the replay whose trace or index failed otherwise.
TEST(GamehostTrace, ARecorderThatCannotWriteStopsTheSeriesAndSaysWhy) {
    const struct {
        const char* name;
        void (*spoil)(const TraceFolder&);
        std::size_t games;
        std::string reason;
    } cases[] = {
        {"no traces folder", [](const TraceFolder& f) { std::filesystem::remove_all(f.path("traces")); }, 0,
         "ERROR: Could not write in traces: cannot open traces/traces.tmp-"},
        {"an index that is a folder",
         [](const TraceFolder& f) { std::filesystem::create_directories(f.path("traces/traces")); }, 1,
         "ERROR: The index of traced replays could not be read whole (traces/traces is a folder, not a "
         "regular "
         "file) and could not be kept aside (traces/traces is not a regular file), so it was not rewritten; "
         "replays/a.rep is left to the next run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TraceFolder folder;
        folder.write_scripted_replay("replays/a.rep", 2, 0);
        folder.write_scripted_replay("replays/b.rep", 2, 1);
        folder.configure_recorder("replays/*.rep");
        c.spoil(folder);

        const HostRun run = folder.play("");

        EXPECT_EQ(run.exit_code, 1) << run.err;
        EXPECT_EQ(run.replay_lines().size(), c.games) << run.out;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("gamehost: replay " + std::to_string(c.games + 1) +
                               ": AI library bwapi-data/AI/libSkarnel.so: newAIModule returned no module"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.out.find("stopped by the error above"), std::string::npos) << run.out;
    }
}

// The last replay of a series has no next module that could refuse to start: the recorder's
// failure there still reaches the console and the exit code.
TEST(GamehostTrace, ARecorderThatCannotWriteInTheLastReplayEndsTheRunWithAFailure) {
    TraceFolder folder;
    folder.write_scripted_replay("replays/a.rep", 2, 0);
    folder.configure_recorder("replays/a.rep");
    std::filesystem::create_directories(folder.path("traces/traces"));

    const HostRun run = folder.play("");

    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_EQ(run.replay_lines().size(), 1u) << run.out;
    EXPECT_NE(run.err.find("gamehost: replay 1: the plug-in could not do its work: The index of traced "
                           "replays could not be read whole (traces/traces is a folder"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(folder.exists("traces/a.rep.trace")) << "no trace without its key";
}

TEST(GamehostTrace, AReadOnlyOrFullTracesFolderStopsTheSeriesBeforeItsFirstReplay) {
    if (!testsupport::folder_faults_available()) {
        GTEST_SKIP() << "no private mount namespace with tmpfs here (needs root and unshare)";
    }
    const struct {
        testsupport::FolderFault fault;
        std::string reason;
    } cases[] = {
        {testsupport::FolderFault::ReadOnly, "Read-only file system"},
        {testsupport::FolderFault::FullDisk, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TraceFolder folder;
        folder.write_scripted_replay("replays/a.rep", 2, 0);
        folder.configure_recorder("replays/*.rep");

        const HostRun run = testsupport::gamehost_with_fault(folder, "traces", c.fault, "--quiet");

        EXPECT_EQ(run.exit_code, 1) << run.err;
        EXPECT_TRUE(run.replay_lines().empty()) << run.out;
        EXPECT_NE(run.err.find("ERROR: Could not write in traces: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("newAIModule returned no module"), std::string::npos) << run.err;
    }
}

} // namespace
