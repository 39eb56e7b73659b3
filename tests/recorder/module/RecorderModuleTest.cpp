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

const std::string bwapi_ini = "[ai]\nai = bwapi-data/AI/libSkarnel.so\n\n[auto_menu]\nmap = replays/*.rep\n";
const std::string stop_ini = "[ai]\nai = bwapi-data/AI/libSkarnel.so\n\n[auto_menu]\nauto_menu = OFF\n";
const std::string end_trace = "-------------- END TRACE ---------------";
const std::string new_trace = "-------------- NEW TRACE ---------------";

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

enum class Ending { AnnWins, NoWinner };

// What the host saw of the module during one game.
struct Played {
    bool left = false; // the game ended because the module left it
    int leave_requests = 0;
    bool gui = true;
    int speed = 0;
    bool complete_map_information = false;
    std::string neutral_name;
};

class RecorderModule : public ::testing::Test {
protected:
    RecorderModule() : location_(dir_.path().c_str()) {
        dir_.make_dirs("bwapi-data/logs");
        dir_.make_dirs("traces");
        dir_.write("bwapi-data/bwapi.ini", bwapi_ini);
        dir_.write("bwapi-data/stop_replays.ini", stop_ini);
    }

    Played play(const ReplayOptions& options = {}, Ending ending = Ending::AnnWins) {
        HostedGame hosted(options);
        testsupport::WatchedGame& game = hosted.game();
        Ombrafel module;
        sim::Session session(game, &module);
        session.set_frame_hook([ending](sim::SimGame& g) {
            if (g.getFrameCount() == 20) {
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
        return played;
    }

    Lines log() const { return log_messages(dir_.read("bwapi-data/logs/anal.log")); }

    std::vector<std::string> index() const {
        std::vector<std::string> keys;
        EXPECT_EQ(vorn::read_trace_index("traces/traces", keys), "");
        return keys;
    }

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
    EXPECT_EQ(dir_.read("bwapi-data/logs/anal.log").rfind("INFO(0): load pre\n", 0), 0u);

    const std::string trace_text = dir_.read("traces/duel-1.rep.trace");
    ASSERT_FALSE(trace_text.empty());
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
    EXPECT_EQ(files_in_traces(), sorted({"duel-1.rep.trace", "traces", "traces.lock"}));

    EXPECT_EQ(played.leave_requests, 1);
    EXPECT_FALSE(played.gui);
    EXPECT_EQ(played.speed, 0);
    EXPECT_TRUE(played.complete_map_information);
    EXPECT_EQ(dir_.read("bwapi-data/bwapi.ini"), bwapi_ini);
}

TEST_F(RecorderModule, ReplayAlreadyTracedStopsTheSeriesAndLeaves) {
    ASSERT_EQ(vorn::write_trace_index("traces/traces", {"replays/other.rep", "replays/duel-1.rep"}), "");
    const std::string index_before = dir_.read("traces/traces");

    const Played played = play();

    EXPECT_EQ(log(), (Lines{"load pre", "log post", "This replay has already been traced, stopping.",
                            "replays/duel-1.rep", end_trace, "copy returned 0"}));
    EXPECT_EQ(played.leave_requests, 2); // in onStart and again in onEnd
    EXPECT_TRUE(played.left);
    EXPECT_TRUE(played.gui);
    EXPECT_EQ(dir_.read("bwapi-data/bwapi.ini"), stop_ini);
    EXPECT_EQ(dir_.read("traces/traces"), index_before);
    EXPECT_EQ(files_in_traces(), (std::vector<std::string>{"traces"}));
}

TEST_F(RecorderModule, ReplayWithoutExactlyTwoPlayersIsRefused) {
    for (int players : {3, 1}) {
        dir_.write("bwapi-data/logs/anal.log", "");
        dir_.write("bwapi-data/bwapi.ini", bwapi_ini);
        ReplayOptions options;
        options.players = players;

        const Played played = play(options);

        EXPECT_EQ(log(), (Lines{"load pre", "log post",
                                "More than 2 players, no tracing replay replays/duel-1.rep, count is " +
                                    std::to_string(players),
                                "copy returned 0"}))
            << players << " players";
        EXPECT_EQ(played.leave_requests, 2); // in onStart and again in onEnd
        EXPECT_TRUE(played.left);
        EXPECT_EQ(dir_.read("bwapi-data/bwapi.ini"), stop_ini);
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

TEST_F(RecorderModule, TraceThatCannotBeWrittenIsLoggedAndTheReplayStillEntersTheIndex) {
    testsupport::InjectedWriteFailure full_disk("traces/duel-1.rep.trace", ENOSPC);

    const Played played = play();

    EXPECT_TRUE(has_message_starting(
        log(), "ERROR: The trace was not written: cannot write traces/duel-1.rep.trace.tmp-"));
    EXPECT_EQ(index(), (std::vector<std::string>{"replays/duel-1.rep"}));
    EXPECT_FALSE(dir_.exists("traces/duel-1.rep.trace"));
    EXPECT_EQ(played.leave_requests, 1);
}

TEST_F(RecorderModule, AWriteThatFailedEndsTheSeriesAtTheNextModule) {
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
        play();
    }
    const std::string why = vorn::why_tracing_cannot_go_on();
    EXPECT_EQ(why.rfind("The trace was not written: cannot write traces/duel-1.rep.trace.tmp-", 0), 0u)
        << why;
    EXPECT_NE(why.find("; no further replay is traced"), std::string::npos) << why;
}

TEST_F(RecorderModule, ReplaysOfOneFileNameInDifferentFoldersKeepTheirOwnTraces) {
    for (const char* folder : {"replays/a", "replays/b"}) {
        ReplayOptions options;
        options.map_path_name = std::string(folder) + "/duel-1.rep";
        play(options);
    }

    EXPECT_EQ(index(), (std::vector<std::string>{"replays/a/duel-1.rep", "replays/b/duel-1.rep"}));
    EXPECT_EQ(files_in_traces(), sorted({"duel-1.rep.trace", "duel-1.rep-2.trace", "traces", "traces.lock"}));
    EXPECT_EQ(read_trace("traces/duel-1.rep-2.trace").winner, "Ann");
}

TEST_F(RecorderModule, IndexThatCannotBeWrittenIsLoggedAndTheGameIsLeft) {
    testsupport::InjectedWriteFailure read_only("traces/traces", EROFS);

    const Played played = play();

    EXPECT_TRUE(has_message_starting(log(), "ERROR: The index of traced replays was not written: "));
    EXPECT_TRUE(dir_.exists("traces/duel-1.rep.trace"));
    EXPECT_FALSE(dir_.exists("traces/traces"));
    EXPECT_EQ(played.leave_requests, 1);
}

TEST_F(RecorderModule, DamagedIndexKeepsTheKeysItCouldReadAndIsKeptAside) {
    const std::string damaged = "22 serialization::archive " +
                                std::to_string(boost::archive::BOOST_ARCHIVE_VERSION()) +
                                " 0 0 3 0 17 replays/first.rep 12 replays";
    dir_.write("traces/traces", damaged);

    const Played played = play();

    const Lines messages = log();
    EXPECT_EQ(messages[0], "load pre");
    EXPECT_EQ(
        messages[1].rfind("ERROR: The index of traced replays could not be read whole, 1 keys kept: ", 0), 0u)
        << messages[1];
    EXPECT_EQ(messages[2], "ERROR: The damaged index was kept as traces/traces.damaged");
    EXPECT_EQ(messages[3], "log post");
    EXPECT_EQ(messages[4], "onStart");
    EXPECT_EQ(dir_.read("traces/traces.damaged"), damaged);
    EXPECT_EQ(index(), (std::vector<std::string>{"replays/first.rep", "replays/duel-1.rep"}));
    EXPECT_EQ(played.leave_requests, 1);
}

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
        std::filesystem::remove_all(dir_.path() / "traces");
        dir_.make_dirs("traces");
        ReplayOptions options;
        options.map_file_name = c.map_file_name;

        play(options);

        EXPECT_EQ(files_in_traces(), sorted({"traces", "traces.lock", c.trace_file})) << c.map_file_name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "x.trace"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "x.trace"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/evil.trace"));
}

TEST_F(RecorderModule, TextFromTheGameIsNeverTakenAsAFormat) {
    ReplayOptions options;
    options.map_path_name = "replays/100%s%n%d.rep";
    options.map_file_name = "100%s%n%d.rep";

    play(options);

    const Lines messages = log();
    ASSERT_GE(messages.size(), 6u);
    EXPECT_EQ(messages[4], "replays/100%s%n%d.rep");
    EXPECT_EQ(messages[5], "Map is: replays/100%s%n%d.rep");
    EXPECT_TRUE(dir_.exists("traces/100%s%n%d.rep.trace"));

    HostedGame hosted;
    Ombrafel module;
    module.onSendText("gg 100%s%n");
    ASSERT_EQ(hosted.game().sent_texts().size(), 1u);
    EXPECT_EQ(hosted.game().sent_texts()[0], "gg 100%s%n");
}

TEST_F(RecorderModule, TwoPlayerGameThatIsNoReplayIsStoredWithoutPlayers) {
    ReplayOptions options;
    options.replay = false;

    const Played played = play(options);

    const Lines messages = log();
    EXPECT_EQ(Lines(messages.begin(), messages.begin() + 5),
              (Lines{"load pre", "log post", "onStart", new_trace, "replays/duel-1.rep"}));
    EXPECT_FALSE(has_message_starting(messages, "Map is: "));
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
    testsupport::StarcraftLocation unset(nullptr);

    const Played played = play();

    const Lines messages = log();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2],
              "ERROR: STARCRAFT_LOCATION is not set, stop_replays.ini was not copied");
    EXPECT_EQ(messages.back(), "copy returned 1");
    EXPECT_EQ(played.leave_requests, 2); // in onStart and again in onEnd
    EXPECT_TRUE(played.left);
    EXPECT_EQ(dir_.read("bwapi-data/bwapi.ini"), bwapi_ini);
}

} // namespace
