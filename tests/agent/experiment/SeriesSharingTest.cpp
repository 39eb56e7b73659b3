// Hosts that share a game folder share its experiment: each game is claimed under the results
// file's lock before it is played, so that together they play no more games than asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SeriesFolder.h"
#include "experiment/GameClaims.h"
#include "experiment/ResultsArchive.h"
#include "experiment/TestRunner.h"
#include "fileio/FileLock.h"

using namespace vorn;
using namespace seriestest;

namespace {

// The id of a process that has ended.
pid_t ended_process() {
    // The child exits at once, and waitpid reaps it, so the returned id belongs to a process that
    // has ended rather than one still running.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// The claims file holds one line per claim, "PID N". For example, claim_line(42, -1) gives "42
// -1\n". The tests use negative numbers for claims that this process holds on its own behalf.
std::string claim_line(pid_t process, long number) {
    return std::to_string(process) + " " + std::to_string(number) + "\n";
}

// The message of SeriesComplete from load_settings, or "" when it is not thrown.
std::string series_complete(TestRunner& runner) {
    // Only SeriesComplete is caught, so any other exception from load_settings propagates and
    // fails the test.
    try {
        runner.load_settings(config_for("tests/series.txt"));
    } catch (const SeriesComplete& e) {
        return e.what();
    }
    // The empty string means load_settings returned normally, and the runner may now hold a claim.
    return "";
}

// Waits until the log holds text: the other thread has got as far as writing it.
void wait_for_log_line(const SeriesFolder& folder, const std::string& text) {
    // The log file is read again on each pass, with no time limit, so the test hangs if the other
    // thread never writes the text.
    while (folder.log().find(text) == std::string::npos) {
        std::this_thread::yield();
    }
}

} // namespace

TEST(SeriesSharing, AFinishedSeriesPlaysNoGameAndSaysSo) {
    const std::pair<int, std::string> cases[] = {
        {3, "the experiment results/series.res holds 3 of 3 games"},
        {4, "the experiment results/series.res holds 4 of 3 games"},
    };
    // Both three and four recorded games finish a three-game series, so a count above the one
    // asked for also counts as complete. The results file must stay byte for byte the same.
    for (const auto& [recorded, reason] : cases) {
        SeriesFolder folder;
        record_games("results/series.res", recorded);
        const std::string before = folder.dir.read("results/series.res");
        TestRunner runner;
        EXPECT_EQ(series_complete(runner), reason);
        EXPECT_FALSE(runner.holds_claim());
        EXPECT_EQ(folder.dir.read("results/series.res"), before);
        EXPECT_NE(folder.log().find("INFO: " + reason + "; no game is played"), std::string::npos)
            << folder.log();
    }
}

TEST(SeriesSharing, ClaimsOfRunningProcessesCountAndThoseOfEndedOnesAreVoid) {
    // Claims under this test's own id belong to a running process, so they count. Claims under the
    // reaped child's id are void.
    const pid_t running = ::getpid();
    const pid_t ended = ended_process();
    const std::string claims = "results/series.res.claims";
    {
        SeriesFolder folder;
        record_games("results/series.res", 1);
        // One recorded game plus two live claims is 3, the number of games asked for, so nothing
        // is left to claim. The claims file stays exactly as written.
        folder.dir.write(claims, claim_line(running, -1) + claim_line(running, -2));
        TestRunner runner;
        EXPECT_EQ(
            series_complete(runner),
            "the experiment results/series.res holds 1 of 3 games, and other processes play the remaining 2");
        EXPECT_EQ(folder.dir.read(claims), claim_line(running, -1) + claim_line(running, -2));
    }
    SeriesFolder folder;
    record_games("results/series.res", 1);
    // The void claim 7 comes first and the live claim -1 after it. Loading drops the void claim,
    // keeps -1 and appends the runner's own line, which starts with this process's id; the prefix
    // check on the next lines shows this.
    folder.dir.write(claims, claim_line(ended, 7) + claim_line(running, -1));
    {
        TestRunner runner;
        runner.load_settings(config_for("tests/series.txt"));
        ASSERT_TRUE(runner.holds_claim());
        const std::string held = folder.dir.read(claims);
        EXPECT_EQ(held.rfind(claim_line(running, -1) + std::to_string(running) + " ", 0), 0u) << held;
        EXPECT_EQ(held.find(std::to_string(ended) + " 7"), std::string::npos) << "the void claim is dropped";

        // Recording the game gives its claim back, so only the test's own -1 line remains, and the
        // results file then holds 2 games.
        runner.start_game("Two Rivers");
        runner.end_game(TestRunner::outcome_won, "Zerg");
        EXPECT_FALSE(runner.holds_claim());
        EXPECT_EQ(folder.dir.read(claims), claim_line(running, -1));
    }
    EXPECT_EQ(seriestest::recorded("results/series.res").size(), 2u);
}

TEST(SeriesSharing, AGameNeverRecordedGivesItsClaimBack) {
    // With a single game asked for, the first runner's claim takes it. The second runner then sees
    // 0 recorded and 1 claimed, so it stops.
    SeriesFolder folder("games: 1\nmode: fast\ncase base: bwapi-data\\caseLib\\series.index\n");
    {
        TestRunner playing;
        playing.load_settings(config_for("tests/series.txt"));
        ASSERT_TRUE(playing.holds_claim());
        TestRunner second;
        EXPECT_EQ(
            series_complete(second),
            "the experiment results/series.res holds 0 of 1 games, and other processes play the remaining 1");
    } // the game was abandoned: no end_game
    // The claim given back when the unfinished runner was destroyed leaves the claims file empty.
    // A later runner can then claim the game again, and nothing has been recorded.
    EXPECT_EQ(folder.dir.read("results/series.res.claims"), "");
    TestRunner next;
    next.load_settings(config_for("tests/series.txt"));
    EXPECT_TRUE(next.holds_claim());
    EXPECT_FALSE(folder.dir.exists("results/series.res"));
}

// A process killed while it replaced the results file or the claims leaves its temporary file:
// the next game takes it away once that process is gone. Nothing else is touched.
TEST(SeriesSharing, TemporariesOfTheSeriesFilesLeftByEndedProcessesAreTakenAway) {
    SeriesFolder folder;
    const std::string ended = std::to_string(ended_process());
    const std::string running = std::to_string(::getpid());
    const std::vector<std::string> removed = {"series.res.tmp-" + ended + "-1",
                                              "series.res.claims.tmp-" + ended + "-2"};
    const std::vector<std::string> kept = {
        "series.res.tmp-" + running + "-3", // its writer still runs
        "other.res.tmp-" + ended + "-1",    // another experiment's
        "notes.txt.tmp-" + ended + "-1",    // a user's file of a like name
        "series.res.tmp-x-1",
        "series.res.old",
    };
    for (const std::string& name : removed) {
        folder.dir.write("results/" + name, "x");
    }
    for (const std::string& name : kept) {
        folder.dir.write("results/" + name, "x");
    }
    TestRunner runner;
    // load_settings, run before the next game, is what clears away the leftovers. It logs one INFO
    // line for each file it removes.
    runner.load_settings(config_for("tests/series.txt"));
    for (const std::string& name : removed) {
        EXPECT_FALSE(folder.dir.exists("results/" + name)) << name;
        EXPECT_NE(folder.log().find("INFO: removed results/" + name +
                                    ", a temporary file left by a process that is gone"),
                  std::string::npos)
            << folder.log();
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(folder.dir.exists("results/" + name)) << name;
    }
}

TEST(SeriesSharing, ClaimsThatCannotBeReadStopTheSeriesBeforeTheGame) {
    const std::pair<std::string, std::string> cases[] = {
        {"12 x\n",
         "Could not read claims file results/series.res.claims:1: \"12 x\" is not a claim (\"PID N\")"},
        {"1 1\n\n", "Could not read claims file results/series.res.claims:2: \"\" is not a claim"},
        {"", "Could not read claims file results/series.res.claims: it is a folder, not a regular file"},
    };
    for (const auto& [text, message] : cases) {
        SeriesFolder folder;
        if (text.empty()) {
            folder.dir.make_dirs("results/series.res.claims");
        } else {
            folder.dir.write("results/series.res.claims", text);
        }
        TestRunner runner;
        const std::string error = load_error(runner);
        // Only the start of the message is compared, since the folder case may add more after the
        // reason.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
        EXPECT_FALSE(runner.holds_claim());
    }
}

// Processes that play one experiment at once play and record exactly the games it asks for,
// numbered in the order recorded, and a run after them plays none.
TEST(SeriesSharing, FourProcessesOnATenGameSeriesRecordExactlyTen) {
    // Four forked processes share one ten-game folder. Each builds a fresh runner per game and
    // stops once SeriesComplete is thrown. It exits with the number of games it played, or 255 if
    // any expectation failed in it. The exit status keeps only 0 to 255, which holds any count up
    // to 10.
    SeriesFolder folder("games: 10\nmode: fast\ncase base: bwapi-data\\caseLib\\series.index\n");
    std::vector<pid_t> children;
    for (int process = 0; process < 4; ++process) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int played = 0;
            for (;;) {
                TestRunner runner;
                if (!series_complete(runner).empty()) {
                    break;
                }
                runner.start_game("Process " + std::to_string(process));
                ++played;
                runner.end_game(TestRunner::outcome_won, "Zerg");
            }
            ::_exit(testing::Test::HasFailure() ? 255 : played);
        }
        children.push_back(child);
    }
    int played = 0;
    // The counts add up to exactly 10, so no game was played twice and none was lost. The numbers
    // 0 to 9 follow the order in which games were recorded, and every claim has been given back.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 255);
        played += WEXITSTATUS(status);
    }
    EXPECT_EQ(played, 10);
    const auto saved = seriestest::recorded("results/series.res");
    ASSERT_EQ(saved.size(), 10u);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].number, static_cast<int>(i));
    }
    EXPECT_EQ(folder.dir.read("results/series.res.claims"), "");
    TestRunner after;
    EXPECT_EQ(series_complete(after), "the experiment results/series.res holds 10 of 10 games");
}

TEST(SeriesSharing, ALockHeldByAnotherIsWaitedForAndSaidSo) {
    SeriesFolder folder;
    // The test holds the lock itself, so load_settings on the other thread must wait. Stderr is
    // captured before that thread starts, so the notice is not missed.
    auto holder = std::make_unique<fileio::FileLock>("results/series.res");
    ASSERT_TRUE(holder->locked());
    TestRunner runner;
    testing::internal::CaptureStderr();
    std::thread waiting([&] { runner.load_settings(config_for("tests/series.txt")); });
    // The lock is released only after the log shows the waiting notice; released earlier, the test
    // could pass without any wait having happened.
    wait_for_log_line(folder,
                      "INFO: waiting for the lock results/series.res.lock, which another process holds");
    holder.reset();
    waiting.join();
    const std::string err = testing::internal::GetCapturedStderr();
    // The waiting notice also goes to standard error, once and as the only output there.
    EXPECT_EQ(err, "Ombrafel: waiting for the lock results/series.res.lock, which another process holds\n");
    EXPECT_TRUE(runner.holds_claim());
}

TEST(SeriesSharing, ALockFileThatIsNotARegularFileStopsTheSeries) {
    {
        SeriesFolder folder;
        // With a folder at the lock file's place, load_settings throws an error that names both
        // the results file and the lock path, and no claim is held.
        folder.dir.make_dirs("results/series.res.lock");
        TestRunner runner;
        const std::string error = load_error(runner);
        EXPECT_EQ(error.rfind("Could not lock results file results/series.res: ", 0), 0u) << error;
        EXPECT_NE(error.find("results/series.res.lock"), std::string::npos) << error;
        EXPECT_FALSE(runner.holds_claim());
    }
    SeriesFolder folder;
    TestRunner runner;
    runner.load_settings(config_for("tests/series.txt"));
    // The lock file is still there after loading, so it is removed first to leave room for a
    // folder in its place.
    std::filesystem::remove("results/series.res.lock");
    folder.dir.make_dirs("results/series.res.lock");
    testing::internal::CaptureStderr();
    runner.start_game("Two Rivers");
    runner.end_game(TestRunner::outcome_won, "Zerg");
    const std::string err = testing::internal::GetCapturedStderr();
    // When end_game cannot lock, it reports on stderr and stops the series: all_games_done becomes
    // true and nothing is recorded.
    EXPECT_EQ(err.rfind("ERROR: Could not lock results file results/series.res: ", 0), 0u) << err;
    EXPECT_NE(err.find("; the series stops"), std::string::npos) << err;
    EXPECT_FALSE(folder.dir.exists("results/series.res"));
    EXPECT_TRUE(runner.all_games_done());
}

// A host asked to stop (SIGINT, SIGTERM, handled without SA_RESTART) interrupts a wait for the
// lock: the game is abandoned and not recorded.
TEST(SeriesSharing, AGameWhoseWaitForTheLockIsInterruptedIsNotRecorded) {
    SeriesFolder folder;
    // The empty braces zero sa_flags, so SA_RESTART is off, and a wait blocked in a system call
    // returns when the no-op handler runs instead of resuming. The previous action is saved and
    // restored afterwards.
    struct sigaction handler {};
    handler.sa_handler = [](int) {};
    sigemptyset(&handler.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGUSR1, &handler, &previous), 0);

    TestRunner runner;
    runner.load_settings(config_for("tests/series.txt"));
    runner.start_game("Two Rivers");
    // The lock is taken after start_game, so only end_game has to wait for it.
    auto holder = std::make_unique<fileio::FileLock>("results/series.res");
    std::atomic<bool> ended{false};
    testing::internal::CaptureStderr();
    std::thread recording([&] {
        runner.end_game(TestRunner::outcome_won, "Zerg");
        ended = true;
    });
    wait_for_log_line(folder, "waiting for the lock results/series.res.lock");
    // A signal sent before the wait began would be missed: sent until the wait has ended.
    while (!ended) {
        ::pthread_kill(recording.native_handle(), SIGUSR1);
        std::this_thread::yield();
    }
    recording.join();
    const std::string err = testing::internal::GetCapturedStderr();
    // Giving the claim back would wait for the lock again: it is dropped, void once the process ends.
    EXPECT_FALSE(runner.holds_claim());
    holder.reset();
    ::sigaction(SIGUSR1, &previous, nullptr);

    // The interruption is reported as a game not recorded and not as an ERROR. No results file is
    // written, and the series is not marked done, so later games can still be played.
    EXPECT_NE(err.find("Ombrafel: the game is not recorded: interrupted while waiting for the lock "
                       "results/series.res.lock"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
    EXPECT_FALSE(folder.dir.exists("results/series.res"));
    EXPECT_FALSE(runner.all_games_done());
}
