// The recorder module's branches, each through a whole simulated game.
#include "module/RecorderModule.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <boost/archive/basic_archive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>

#include "files/TraceIndex.h"
#include "module/RecordingCheck.h"
#include "support/HostedGame.h"
#include "support/LogLines.h"
#include "support/StarcraftLocation.h"
#include "support/TempDir.h"
#include "support/WriteFailure.h"
#include "trace/Trace.h"

namespace {

using testsupport::has_message_starting;
using testsupport::HostedGame;
using testsupport::log_messages;
using testsupport::ReplayOptions;
using Lines = std::vector<std::string>;

// The settings that keep the series of replays running; traced games must leave the file as it is,
// while refusals replace it with stop_ini.
const std::string bwapi_ini = "[ai]\nai = bwapi-data/AI/libSkarnel.so\n\n[auto_menu]\nmap = replays/*.rep\n";
const std::string stop_ini = "[ai]\nai = bwapi-data/AI/libSkarnel.so\n\n[auto_menu]\nauto_menu = OFF\n";
// The module logs new_trace when a game is traced and end_trace when a replay already traced is
// refused.
const std::string end_trace = "-------------- END TRACE ---------------";
const std::string new_trace = "-------------- NEW TRACE ---------------";

// The list is taken by value so a braced list can be sorted and returned for comparison with the
// sorted files_in_traces.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// AnnWins forces victory for player 0 at frame 20; NoWinner ends the game at the same frame with
// none.
enum class Ending { AnnWins, NoWinner };

// What the host saw of the module during one game.
struct Played {
    bool left = false; // the game ended because the module left it
    // One request in a traced game; refusals make two, in onStart and in onEnd.
    int leave_requests = 0;
    bool gui = true;
    int speed = 0;
    bool complete_map_information = false;
    std::string neutral_name;
    std::vector<std::string> failures; // what the module reported to the host with reportFailure
    // Below 20 only when the module left before the frame hook ended the game.
    int frames = 0;                    // the frame the game ended at
};

class RecorderModule : public ::testing::Test {
protected:
    // location_ takes dir_'s path, which works only because dir_ is declared before location_ and
    // members are built in declaration order.
    RecorderModule() : location_(dir_.path().c_str()) {
        dir_.make_dirs("bwapi-data/logs");
        dir_.make_dirs("traces");
        dir_.write("bwapi-data/bwapi.ini", bwapi_ini);
        dir_.write("bwapi-data/stop_replays.ini", stop_ini);
    }

    // failing: a host call to fail with std::bad_alloc, and the frame from which on.
    Played play(const ReplayOptions& options = {}, Ending ending = Ending::AnnWins,
                const std::pair<std::string, int>& failing = {}) {
        HostedGame hosted(options);
        testsupport::WatchedGame& game = hosted.game();
        // The default empty name means no host call is made to fail.
        if (!failing.first.empty()) {
            game.fail_once(failing.first, failing.second);
        }
        // Module and session are local, so each call to play starts a fresh module on a fresh game
        // while the files in dir_ carry over between calls.
        Ombrafel module;
        sim::Session session(game, &module);
        // Every game ends by frame 20 unless the module leaves first; ending is captured by value
        // since the lambda runs inside session.run.
        session.set_frame_hook([ending](sim::SimGame& g) {
            // The qualified call reads SimGame's own frame count without virtual dispatch, so the
            // hook itself does not go through an overriding getFrameCount.
            if (g.sim::SimGame::getFrameCount() == 20) {
                ending == Ending::AnnWins ? g.force_victory(g.player(0)) : g.end_without_winner();
            }
        });
        session.run();
        Played played;
        played.leave_requests = game.leave_requests;
        played.left = game.left_game();
        played.gui = game.isGUIEnabled();
        played.speed = game.local_speed();
        played.complete_map_information = game.isFlagEnabled(0);
        played.neutral_name = game.neutral()->getName();
        played.failures = game.reported_failures();
        played.frames = game.sim::SimGame::getFrameCount();
        return played;
    }

    // Returns the log's messages; the raw line form, with its INFO prefix, is checked directly
    // where needed.
    Lines log() const { return log_messages(dir_.read("bwapi-data/logs/anal.log")); }

    std::vector<std::string> index() const {
        std::vector<std::string> keys;
        // A read error fails the test through EXPECT, yet the keys read so far are still returned.
        EXPECT_EQ(vorn::read_trace_index("traces/traces", keys), "");
        return keys;
    }

    // Reading with the archive library proves every written trace file can be read back by it.
    vorn::Trace read_trace(const std::string& file) const {
        std::ifstream in(file);
        vorn::Trace trace;
        boost::archive::text_iarchive archive(in);
        archive >> trace;
        return trace;
    }

    // Sorted.
    std::vector<std::string> files_in_traces() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "traces")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::ScopedWorkDir dir_;
    testsupport::StarcraftLocation location_;
};

TEST_F(RecorderModule, TracesANewTwoPlayerReplayAndEntersItInTheIndex) {
    const Played played = play();

    EXPECT_EQ(log(), (Lines{"load pre", "log post", "onStart", new_trace, "replays/duel-1.rep",
                            "Map is: replays/duel-1.rep", "Player at pos 0 did win? 1 name is Ann",
                            "Player at pos 1 did win? 0 name is Bo",
                            "Player at pos 2 did win? 0 name is " + played.neutral_name,
                            "Found a winner at 0 with name Ann!"}));
    // rfind with position 0 is a starts-with test: the very first line of the file is the load
    // message.
    EXPECT_EQ(dir_.read("bwapi-data/logs/anal.log").rfind("INFO(0): load pre\n", 0), 0u);

    const std::string trace_text = dir_.read("traces/duel-1.rep.trace");
    ASSERT_FALSE(trace_text.empty());
    // The trace file ends without an end of line, which is why a newline is added back below
    // before comparing with the library.
    EXPECT_NE(trace_text.back(), '\n');
    const vorn::Trace trace = read_trace("traces/duel-1.rep.trace");
    EXPECT_EQ(trace.game.map_name, "Open Ground");
    EXPECT_EQ(trace.game.player_count, 2u);
    EXPECT_EQ(trace.players.size(), 2u);
    EXPECT_FALSE(trace.units.empty());
    EXPECT_EQ(trace.winner, "Ann");
    // Written exactly as the archive library writes the same trace, end of line aside.
    std::ostringstream library_text;
    {
        boost::archive::text_oarchive archive(library_text);
        archive << trace;
    }
    EXPECT_EQ(trace_text + "\n", library_text.str());

    EXPECT_EQ(index(), (std::vector<std::string>{"replays/duel-1.rep"}));
    EXPECT_EQ(dir_.read("traces/traces").back(), '\n');
    // Nothing else, such as a temporary file, is left beside the trace, index and lock.
    EXPECT_EQ(files_in_traces(), sorted({"duel-1.rep.trace", "traces", "traces.lock"}));

    EXPECT_EQ(played.leave_requests, 1);
    EXPECT_FALSE(played.gui);
    EXPECT_EQ(played.speed, 0);
    EXPECT_TRUE(played.complete_map_information);
    // An unchanged bwapi.ini lets the series go on to the next replay.
    EXPECT_EQ(dir_.read("bwapi-data/bwapi.ini"), bwapi_ini);
}

TEST_F(RecorderModule, ReplayAlreadyTracedStopsTheSeriesAndLeaves) {
    // The replay's key is second, so lookup must search past the first key.
    ASSERT_EQ(vorn::write_trace_index("traces/traces", {"replays/other.rep", "replays/duel-1.rep"}), "");
    const std::string index_before = dir_.read("traces/traces");

    testing::internal::CaptureStderr();
    const Played played = play();
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_EQ(log(), (Lines{"load pre", "log post", "This replay has already been traced, stopping.",
                            "replays/duel-1.rep", end_trace, "copy returned 0"}));
    EXPECT_EQ(console,
              "Skarnel: replays/duel-1.rep is in the index of traced replays (traces/traces), so it is "
              "not traced again; the series of replays is stopped (bwapi-data/stop_replays.ini copied "
              "over bwapi-data/bwapi.ini)\n");
    EXPECT_TRUE(played.failures.empty());
    EXPECT_EQ(played.leave_requests, 2); // in onStart and again in onEnd
    EXPECT_TRUE(played.left);
    EXPECT_TRUE(played.gui);
    EXPECT_EQ(dir_.read("bwapi-data/bwapi.ini"), stop_ini);
    EXPECT_EQ(dir_.read("traces/traces"), index_before);
    // Not even traces.lock appears: refusing an already traced replay writes nothing in traces.
    EXPECT_EQ(files_in_traces(), (std::vector<std::string>{"traces"}));
}

TEST_F(RecorderModule, ReplayWithoutExactlyTwoPlayersIsRefused) {
    for (int players : {3, 1}) {
        // Log and bwapi.ini are reset each round because the previous round replaced bwapi.ini
        // with stop_ini.
        dir_.write("bwapi-data/logs/anal.log", "");
        dir_.write("bwapi-data/bwapi.ini", bwapi_ini);
        ReplayOptions options;
        options.players = players;

        testing::internal::CaptureStderr();
        const Played played = play(options);
        const std::string console = testing::internal::GetCapturedStderr();

        EXPECT_EQ(log(), (Lines{"load pre", "log post",
                                "More than 2 players, no tracing replay replays/duel-1.rep, count is " +
                                    std::to_string(players),
                                "copy returned 0"}))
            << players << " players";
        EXPECT_EQ(console, "Skarnel: replays/duel-1.rep has " + std::to_string(players) +
                               " players, not 2, so it is not traced; the series of replays is stopped "
                               "(bwapi-data/stop_replays.ini copied over bwapi-data/bwapi.ini)\n");
        EXPECT_EQ(played.leave_requests, 2); // in onStart and again in onEnd
        EXPECT_TRUE(played.left);
        EXPECT_EQ(dir_.read("bwapi-data/bwapi.ini"), stop_ini);
        // A refused replay creates no index at all.
        EXPECT_FALSE(dir_.exists("traces/traces"));
        EXPECT_FALSE(dir_.exists("traces/duel-1.rep.trace"));
    }
}

TEST_F(RecorderModule, ReplayWithoutWinnerStoresNothingAndLeavesTheIndexAlone) {
    ASSERT_EQ(vorn::write_trace_index("traces/traces", {"replays/other.rep"}), "");
    const std::string index_before = dir_.read("traces/traces");

    const Played played = play({}, Ending::NoWinner);

    const Lines messages = log();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Could not find winner for game: duel-1.rep");
    EXPECT_FALSE(has_message_starting(messages, "Found a winner"));
    EXPECT_EQ(played.leave_requests, 1);
    EXPECT_EQ(dir_.read("traces/traces"), index_before);
    EXPECT_FALSE(dir_.exists("traces/duel-1.rep.trace"));
}

TEST_F(RecorderModule, ATraceThatCannotBeWrittenLeavesTheReplayToTheNextRunAndIsReported) {
    ASSERT_EQ(vorn::write_trace_index("traces/traces", {"replays/other.rep"}), "");
    const std::string index_before = dir_.read("traces/traces");
    // Writes to that path fail with ENOSPC while full_disk lives; the expected message names a
    // .tmp- file, so the trace is written under a temporary name first.
    testsupport::InjectedWriteFailure full_disk("traces/duel-1.rep.trace", ENOSPC);

    testing::internal::CaptureStderr();
    const Played played = play();
    const std::string console = testing::internal::GetCapturedStderr();

    const std::string why = "The trace was not written: cannot write traces/duel-1.rep.trace.tmp-";
    EXPECT_TRUE(has_message_starting(log(), "ERROR: " + why));
    ASSERT_EQ(played.failures.size(), 1u);
    EXPECT_EQ(played.failures[0].rfind(why, 0), 0u) << played.failures[0];
    EXPECT_NE(played.failures[0].find("No space left on device; replays/duel-1.rep is left to the next run"),
              std::string::npos)
        << played.failures[0];
    EXPECT_EQ(console.rfind("ERROR: " + why, 0), 0u) << console;
    // The index is untouched, so a later run traces this replay again.
    EXPECT_EQ(dir_.read("traces/traces"), index_before);
    EXPECT_FALSE(dir_.exists("traces/duel-1.rep.trace"));
    EXPECT_EQ(played.leave_requests, 1);
}

TEST_F(RecorderModule, AWriteThatFailedEndsTheSeriesAtTheNextModule) {
    // Empty before any failure; the injected failure on the folder shows the check tries a write
    // in traces, and the empty result after its scope shows the check keeps nothing.
    EXPECT_EQ(vorn::why_tracing_cannot_go_on(), "");
    {
        testsupport::InjectedWriteFailure full_disk("traces/", ENOSPC);
        EXPECT_EQ(vorn::why_tracing_cannot_go_on().rfind(
                      "Could not write in traces: cannot write traces/traces.tmp-", 0),
                  0u)
            << "a full disk or a read-only folder is found before the first replay";
    }
    EXPECT_EQ(vorn::why_tracing_cannot_go_on(), "");
    {
        testsupport::InjectedWriteFailure full_disk("traces/duel-1.rep.trace", ENOSPC);
        // The game's result is ignored; what matters is the state the failed write leaves for the
        // rest of the process.
        play();
    }
    const std::string why = vorn::why_tracing_cannot_go_on();
    EXPECT_EQ(why.rfind("The trace was not written: cannot write traces/duel-1.rep.trace.tmp-", 0), 0u)
        << why;
    EXPECT_NE(why.find("replays/duel-1.rep is left to the next run"), std::string::npos) << why;
    EXPECT_NE(why.find("; no further replay is traced"), std::string::npos) << why;
}

TEST_F(RecorderModule, ReplaysOfOneFileNameInDifferentFoldersKeepTheirOwnTraces) {
    for (const char* folder : {"replays/a", "replays/b"}) {
        ReplayOptions options;
        options.map_path_name = std::string(folder) + "/duel-1.rep";
        play(options);
    }

    // Index keys are full replay paths, so both are kept though the file names match.
    EXPECT_EQ(index(), (std::vector<std::string>{"replays/a/duel-1.rep", "replays/b/duel-1.rep"}));
    // The second trace with the same file name gets a -2 before .trace.
    EXPECT_EQ(files_in_traces(), sorted({"duel-1.rep.trace", "duel-1.rep-2.trace", "traces", "traces.lock"}));
    EXPECT_EQ(read_trace("traces/duel-1.rep-2.trace").winner, "Ann");
}

TEST_F(RecorderModule, IndexThatCannotBeWrittenTakesItsTraceBackAndIsReported) {
    // The index write fails with EROFS; the trace already written must then be removed.
    testsupport::InjectedWriteFailure read_only("traces/traces", EROFS);

    testing::internal::CaptureStderr();
    const Played played = play();
    // Standard error is captured only to keep the error out of the test output.
    testing::internal::GetCapturedStderr();

    EXPECT_TRUE(has_message_starting(log(), "ERROR: The index of traced replays was not written: "));
    ASSERT_EQ(played.failures.size(), 1u);
    EXPECT_EQ(played.failures[0].rfind("The index of traced replays was not written: ", 0), 0u);
    EXPECT_FALSE(dir_.exists("traces/duel-1.rep.trace")) << "a trace is never there without its key";
    EXPECT_FALSE(dir_.exists("traces/traces"));
    EXPECT_EQ(played.leave_requests, 1);
}

TEST_F(RecorderModule, DamagedIndexKeepsTheKeysItCouldReadAndIsKeptAside) {
    // The text claims three keys, gives the first whole and cuts the second short, so exactly one
    // key can be kept.
    const std::string damaged = "22 serialization::archive " +
                                std::to_string(boost::archive::BOOST_ARCHIVE_VERSION()) +
                                " 0 0 3 0 17 replays/first.rep 12 replays";
    dir_.write("traces/traces", damaged);

    const Played played = play();

    const Lines messages = log();
    ASSERT_GE(messages.size(), 4u);
    EXPECT_EQ(messages[0], "load pre");
    EXPECT_EQ(
        messages[1].rfind("ERROR: The index of traced replays could not be read whole, 1 keys kept: ", 0), 0u)
        << messages[1];
    EXPECT_EQ(messages[2], "log post");
    EXPECT_EQ(messages[3], "onStart");
    // The damaged file is copied aside before the index is rewritten with the kept key followed by
    // the new one.
    EXPECT_EQ(messages.back(),
              "ERROR: The damaged index was kept as traces/traces.damaged before it was rewritten");
    EXPECT_EQ(dir_.read("traces/traces.damaged"), damaged);
    EXPECT_TRUE(played.failures.empty());
    EXPECT_EQ(index(), (std::vector<std::string>{"replays/first.rep", "replays/duel-1.rep"}));
    EXPECT_EQ(played.leave_requests, 1);
}

// Only the last part of the map file name is used; a name with no usable part, like "..", becomes
// unnamed.
TEST_F(RecorderModule, MapFileNameCannotPlaceTheTraceOutsideTraces) {
    const struct {
        std::string map_file_name;
        std::string trace_file;
    } cases[] = {
        {"../../x", "x.trace"},
        {"..", "unnamed.trace"},
        {"/tmp/evil", "evil.trace"},
    };
    for (const auto& c : cases) {
        // traces is rebuilt for each case so the listing shows only this case's file.
        std::filesystem::remove_all(dir_.path() / "traces");
        dir_.make_dirs("traces");
        ReplayOptions options;
        options.map_file_name = c.map_file_name;

        play(options);

        EXPECT_EQ(files_in_traces(), sorted({"traces", "traces.lock", c.trace_file})) << c.map_file_name;
    }
    // The file must not appear above the working folder, in it, or at the absolute path.
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "x.trace"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "x.trace"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/evil.trace"));
}

TEST_F(RecorderModule, TextFromTheGameIsNeverTakenAsAFormat) {
    ReplayOptions options;
    // Percent sequences that a printf-style call would take as formats must reach the log and the
    // file name as they are.
    options.map_path_name = "replays/100%s%n%d.rep";
    options.map_file_name = "100%s%n%d.rep";

    play(options);

    const Lines messages = log();
    ASSERT_GE(messages.size(), 6u);
    EXPECT_EQ(messages[4], "replays/100%s%n%d.rep");
    EXPECT_EQ(messages[5], "Map is: replays/100%s%n%d.rep");
    EXPECT_TRUE(dir_.exists("traces/100%s%n%d.rep.trace"));

    // A separate host and module check that onSendText passes text on unchanged.
    HostedGame hosted;
    Ombrafel module;
    module.onSendText("gg 100%s%n");
    ASSERT_EQ(hosted.game().sent_texts().size(), 1u);
    EXPECT_EQ(hosted.game().sent_texts()[0], "gg 100%s%n");
}

TEST_F(RecorderModule, TwoPlayerGameThatIsNoReplayIsStoredWithoutPlayers) {
    ReplayOptions options;
    // With replay off, the trace keeps no player data and the game details stay at their defaults.
    options.replay = false;

    const Played played = play(options);

    const Lines messages = log();
    EXPECT_EQ(Lines(messages.begin(), messages.begin() + 5),
              (Lines{"load pre", "log post", "onStart", new_trace, "replays/duel-1.rep"}));
    EXPECT_FALSE(has_message_starting(messages, "Map is: "));
    // A game that is no replay leaves the host's display and flags as they were.
    EXPECT_TRUE(played.gui);
    EXPECT_FALSE(played.complete_map_information);

    const vorn::Trace trace = read_trace("traces/duel-1.rep.trace");
    EXPECT_TRUE(trace.players.empty());
    EXPECT_EQ(trace.game.map_name, "");
    EXPECT_EQ(trace.game.player_count, 0u);
    EXPECT_EQ(trace.game.replay_frames, 0);
    EXPECT_FALSE(trace.units.empty());
    EXPECT_EQ(trace.winner, "Ann");
}

TEST_F(RecorderModule, RefusalWithoutStarcraftLocationIsLoggedAndTheGameIsStillLeft) {
    ASSERT_EQ(vorn::write_trace_index("traces/traces", {"replays/duel-1.rep"}), "");
    // The location is unset, so the stop file cannot be found and the copy reports 1.
    testsupport::StarcraftLocation unset(nullptr);

    const Played played = play();

    const Lines messages = log();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2],
              "ERROR: STARCRAFT_LOCATION is not set, stop_replays.ini was not copied");
    EXPECT_EQ(messages.back(), "copy returned 1");
    EXPECT_EQ(played.leave_requests, 2); // in onStart and again in onEnd
    EXPECT_TRUE(played.left);
    // bwapi.ini is unchanged since nothing was copied, yet the game is still left twice.
    EXPECT_EQ(dir_.read("bwapi-data/bwapi.ini"), bwapi_ini);
}

// Memory that runs out (or any other exception) in a callback never leaves the recorder half on:
// the trace is given up, nothing is written, traces already there keep their bytes, and the
// host hears of it.
struct CallbackFailure {
    const char* name;
    std::pair<std::string, int> failing; // the host call that throws, from this frame on
    std::string callback;
};

// Each parameter runs on its own fixture, so every case starts from an empty working folder.
class RecorderModuleFailure : public RecorderModule, public testing::WithParamInterface<CallbackFailure> {};

TEST_P(RecorderModuleFailure, GivesUpTheTraceAndWritesNothing) {
    const CallbackFailure& c = GetParam();
    ReplayOptions earlier;
    // Two earlier games leave two traces, duel-1.rep.trace and duel-1.rep-2.trace, and an index
    // whose bytes must survive the failing game.
    for (const char* replay : {"replays/a/duel-1.rep", "replays/b/duel-1.rep"}) {
        earlier.map_path_name = replay;
        ASSERT_TRUE(play(earlier).failures.empty());
    }
    const std::string first = dir_.read("traces/duel-1.rep.trace");
    const std::string second = dir_.read("traces/duel-1.rep-2.trace");
    const std::string index_before = dir_.read("traces/traces");
    // The log is emptied so later checks see only the failing game.
    dir_.write("bwapi-data/logs/anal.log", "");

    testing::internal::CaptureStderr();
    const Played played = play({}, Ending::AnnWins, c.failing);
    const std::string console = testing::internal::GetCapturedStderr();

    const std::string why = "The trace of replays/duel-1.rep was given up: std::bad_alloc in " + c.callback;
    EXPECT_EQ(played.failures, std::vector<std::string>{why});
    EXPECT_NE(console.find("ERROR: " + why), std::string::npos) << console;
    EXPECT_TRUE(testsupport::contains(log(), "ERROR: std::bad_alloc in " + c.callback));
    EXPECT_FALSE(has_message_starting(log(), "Found a winner")) << "onEnd stores nothing";
    // The failure makes the module leave before the hook would end the game at frame 20.
    EXPECT_LT(played.frames, 20) << "the game is left at once";
    EXPECT_EQ(dir_.read("traces/traces"), index_before);
    EXPECT_EQ(dir_.read("traces/duel-1.rep.trace"), first);
    EXPECT_EQ(dir_.read("traces/duel-1.rep-2.trace"), second);
    EXPECT_EQ(files_in_traces(), sorted({"duel-1.rep-2.trace", "duel-1.rep.trace", "traces", "traces.lock"}));
    // The given-up trace leaves a lasting reason in the process, so later replays are refused.
    EXPECT_NE(vorn::why_tracing_cannot_go_on(), "") << "no further replay is traced in this process";
}

INSTANTIATE_TEST_SUITE_P(
    RecorderModule, RecorderModuleFailure,
    testing::Values(CallbackFailure{"CountingThePlayersInOnStart", {"getPlayers", 0}, "onStart"},
                    CallbackFailure{"RecordingTheGameInOnStart", {"mapName", 0}, "onStart"},
                    CallbackFailure{"SamplingFrame10", {"getFrameCount", 10}, "onFrame"}),
    [](const testing::TestParamInfo<CallbackFailure>& info) { return std::string(info.param.name); });

} // namespace
