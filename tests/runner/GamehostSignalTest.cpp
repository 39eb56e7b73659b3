// SIGINT and SIGTERM end gamehost at once: the game in progress is given up and nothing of it is
// kept; and a folder lock that another process holds is waited for, openly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/GameFolder.h"
#include "support/HostProcess.h"
#include "support/LockHolder.h"
#include "support/Maps.h"

namespace {

namespace fs = std::filesystem;

using testsupport::GameFolder;
using testsupport::HostProcess;
using testsupport::HostRun;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every file under the folder whose name marks a write that was not finished.
std::vector<std::string> temporary_files(const GameFolder& folder) {
    // Walks the whole folder tree and keeps every name containing .tmp-, the mark of a
    // half-written file.
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder.root())) {
        if (contains(entry.path().filename().string(), ".tmp-")) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// One stop signal: its number, the name the host prints, and the exit code expected, 128 plus the
// signal number (130 for SIGINT's 2, 143 for SIGTERM's 15).
struct StopSignal {
    int number;
    const char* name;
    int exit_code;
};

class GamehostStops : public testing::TestWithParam<StopSignal> {};

TEST_P(GamehostStops, GivingUpTheGameInProgressAndKeepingNothingOfIt) {
    const StopSignal& stop = GetParam();
    GameFolder folder;
    folder.configure(
        {{"ai", TEST_PLUGIN_EndMark}, {"auto_menu", "SINGLE_PLAYER"}, {"map", testsupport::small_map}});
    // A finished first game gives games.csv and series.state contents to compare with after the
    // stop.
    const HostRun first = folder.gamehost("--games 1 --frames 2 --opponent passive --quiet");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    // Removing ended.txt lets its absence later show that game 2's onEnd never ran.
    fs::remove(folder.path("ended.txt"));
    const std::string games_table = folder.read("games.csv");
    const std::string record = folder.read("series.state");

    // Neither player ever attacks: the game runs until it is stopped.
    HostProcess host(
        {"--game-dir", folder.root().string(), "--frames", "1000000000", "--opponent", "passive"});
    // Waiting for frame 5000 makes sure the game is well under way when the signal comes, so it
    // cannot be given up at frame 0.
    ASSERT_TRUE(host.wait_for_output("game 2: frame 5000\n")) << host.out() << host.err();
    host.signal(stop.number);
    EXPECT_EQ(host.finish(), stop.exit_code) << host.err();

    // The last output line names the signal and counts no game as finished.
    EXPECT_EQ(host.last_line(), std::string("series over after 0 games: interrupted by ") + stop.name);
    EXPECT_TRUE(contains(host.out(), "game 2: given up at frame ")) << host.out();
    EXPECT_FALSE(contains(host.out(), "game 2: given up at frame 0 ")) << host.out();
    EXPECT_FALSE(contains(host.out(), "game 2: seed=")) << host.out();
    EXPECT_FALSE(folder.exists("ended.txt")) << "onEnd, where an experiment records its game, was not called";
    EXPECT_FALSE(folder.exists("screen/game-2.log"));
    EXPECT_FALSE(folder.exists("replays/open-2.rep"));
    EXPECT_EQ(folder.read("games.csv"), games_table);
    EXPECT_EQ(folder.read("series.state"), record) << "the number and seed go back to the folder";
    // No half-written .tmp- file is left after the stop.
    EXPECT_TRUE(temporary_files(folder).empty());

    // The next run plays game 2 with seed 2 again, since the stopped game gave both back.
    const HostRun next = folder.gamehost("--games 1 --frames 2 --opponent passive --quiet");
    ASSERT_EQ(next.result_lines().size(), 1u) << next.out;
    EXPECT_EQ(next.result_lines()[0].rfind("game 2: seed=2 ", 0), 0u) << next.out;
}

INSTANTIATE_TEST_SUITE_P(Gamehost, GamehostStops,
                         testing::Values(StopSignal{SIGINT, "SIGINT", 130},
                                         StopSignal{SIGTERM, "SIGTERM", 143}),
                         [](const testing::TestParamInfo<StopSignal>& info) { return info.param.name; });

TEST(GamehostLock, ALockHeldByAnotherProcessIsWaitedForAndSaidSo) {
    GameFolder folder;
    folder.configure({{"ai", ""}, {"map", testsupport::small_map}});
    // Holds series.state.lock from outside the host until let_go is called.
    testsupport::LockHolder other(folder.path("series.state.lock"));
    HostProcess host({"--game-dir", folder.root().string(), "--games", "1", "--frames", "2", "--quiet"});
    // The host says on stderr that it is waiting, instead of failing or waiting silently.
    ASSERT_TRUE(host.wait_for_error(
        "gamehost: waiting for the lock series.state.lock, which another process holds\n"))
        << host.err();
    // Once the lock is released the host goes on and plays game 1 with seed 1.
    other.let_go();
    EXPECT_EQ(host.finish(), 0) << host.err();
    EXPECT_TRUE(contains(host.out(), "game 1: seed=1 map=")) << host.out();
}

TEST(GamehostLock, ASignalEndsTheWaitForALock) {
    GameFolder folder;
    folder.configure({{"ai", ""}, {"map", testsupport::small_map}});
    testsupport::LockHolder other(folder.path("series.state.lock"));
    HostProcess host({"--game-dir", folder.root().string(), "--games", "1", "--frames", "2"});
    ASSERT_TRUE(host.wait_for_error("waiting for the lock series.state.lock")) << host.err();
    // One signal is enough, whether it comes before the wait has begun or during it.
    host.signal(SIGINT);
    // SIGINT during the wait gives exit code 130 and only the interrupted line; series.state is
    // never created because the lock was never taken.
    EXPECT_EQ(host.finish(), 130) << host.err();
    EXPECT_EQ(host.out(), "series over after 0 games: interrupted by SIGINT\n");
    EXPECT_FALSE(folder.exists("series.state"));
}

} // namespace
