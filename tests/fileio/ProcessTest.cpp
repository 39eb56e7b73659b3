/*
 * Checks fileio::process_is_running against the current process, a forked child that has ended and
 * been reaped, and the ids 0 and -1, which name no single process.
 */
#include "fileio/Process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

TEST(ProcessIsRunning, ThisProcessRunsAndOneThatEndedDoesNot) {
    EXPECT_TRUE(fileio::process_is_running(::getpid()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(0);
    }
    // Reaping the child with waitpid means its id no longer names any process, so the next check
    // must report it as not running.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(fileio::process_is_running(child));
}

TEST(ProcessIsRunning, IdsThatNameNoSingleProcessAreNotRunning) {
    // kill(0, ...) and kill(-1, ...) would reach whole groups of processes.
    EXPECT_FALSE(fileio::process_is_running(0));
    EXPECT_FALSE(fileio::process_is_running(-1));
}
