/*
 * Checks FileLock, which takes an flock on a separate file named after the given path plus
 * ".lock", holds it for its own lifetime and leaves the lock file behind. An optional callback is
 * told the lock path only when the lock is busy, just before waiting. An optional wait function
 * replaces the blocking flock call. A failure shows as locked() false with a reason in failure(),
 * and interrupted() is set when the wait ended on EINTR.
 */
#include "fileio/FileLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/LockHolder.h"
#include "support/TempDir.h"

using fileio::FileLock;
using testsupport::ScopedWorkDir;

namespace {

// Opens its own descriptor and tries a non-blocking exclusive flock. flock locks belong to open
// file descriptions, so this conflicts with a lock held elsewhere in the same process.
bool lock_is_free(const std::string& lock_path) {
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CLOEXEC);
    // A missing file or a failed open counts as not free.
    const bool got = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return got;
}

} // namespace

TEST(FileLock, HoldsALockBesideTheFileThatOthersMustWaitFor) {
    ScopedWorkDir dir;
    {
        FileLock lock("results.res");
        EXPECT_TRUE(lock.locked()) << lock.failure();
        EXPECT_EQ(lock.lock_path(), "results.res.lock");
        EXPECT_FALSE(lock_is_free("results.res.lock")) << "another holder has to wait";
    }
    EXPECT_TRUE(lock_is_free("results.res.lock")) << "let go at the end of its scope";
    EXPECT_TRUE(dir.exists("results.res.lock")) << "the lock file stays";
}

TEST(FileLock, SaysWhenItWaitsForAnotherProcessAndGoesOnOnceItLetsGo) {
    ScopedWorkDir dir;
    testsupport::LockHolder other("results.res.lock");
    std::string reported;
    // The callback releases the other holder so the blocking wait can end.
    const FileLock lock("results.res", [&](const std::string& lock_path) {
        reported = lock_path;
        other.let_go();
    });
    EXPECT_TRUE(lock.locked()) << lock.failure();
    EXPECT_EQ(reported, "results.res.lock");

    std::string not_reported;
    // other.res is free, so the callback must not run.
    const FileLock again("other.res", [&](const std::string& lock_path) { not_reported = lock_path; });
    EXPECT_TRUE(again.locked());
    EXPECT_EQ(not_reported, "") << "a free lock is taken without a word";
}

TEST(FileLock, ALockPathThatIsNotARegularFileOrCannotBeMadeIsAnError) {
    ScopedWorkDir dir;
    dir.make_dirs("folder.res.lock");
    ASSERT_EQ(::mkfifo("fifo.res.lock", 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", "device.res.lock"), 0);
    struct Case {
        const char* path;
        const char* failure;
    };
    // The device case shows that the lock file is opened without following symbolic links, unlike
    // append_to_file; a FIFO opens but fails the regular-file check.
    for (const Case& c : {Case{"folder.res", "cannot open the lock file folder.res.lock: Is a directory"},
                          Case{"fifo.res", "the lock file fifo.res.lock is not a regular file"},
                          Case{"device.res", "cannot open the lock file device.res.lock: Too many levels of "
                                             "symbolic links"},
                          Case{"absent/x.res", "cannot open the lock file absent/x.res.lock: No such file or "
                                               "directory"}}) {
        SCOPED_TRACE(c.path);
        const FileLock lock(c.path);
        EXPECT_FALSE(lock.locked());
        // Open failures are not interruptions.
        EXPECT_FALSE(lock.interrupted());
        EXPECT_EQ(lock.failure(), c.failure);
    }
}

namespace {
// An empty handler: its only job is to make the blocking call return EINTR.
void ignore_signal(int) {}
} // namespace

TEST(FileLock, ASignalEndsTheWait) {
    ScopedWorkDir dir;
    testsupport::LockHolder other("results.res.lock");
    // A handler installed without SA_RESTART interrupts the wait, as a host's stop request does.
    struct sigaction action {};
    struct sigaction previous {};
    // sa_flags stays zero from the value-initialisation.
    action.sa_handler = ignore_signal;
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    std::atomic<bool> done{false};
    const pthread_t waiter = ::pthread_self();
    std::thread interrupter;
    // Started from the callback, so the lock is known to be busy when the signalling begins.
    const FileLock lock("results.res", [&](const std::string&) {
        interrupter = std::thread([&] {
            // Signals sent before the wait begins find the handler and change nothing.
            while (!done) {
                ::pthread_kill(waiter, SIGUSR1);
                std::this_thread::yield();
            }
        });
    });
    // Set only once the constructor has returned, so the signalling stops after the wait is over.
    done = true;
    interrupter.join();
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_FALSE(lock.locked());
    EXPECT_TRUE(lock.interrupted());
    EXPECT_EQ(lock.failure(), "interrupted while waiting for the lock results.res.lock");
}

TEST(FileLock, TheCallersWaitTakesTheLockAndItsInterruptionIsReported) {
    ScopedWorkDir dir;
    testsupport::LockHolder other("results.res.lock");
    int waited_on = -1;
    const FileLock lock(
        "results.res", [&](const std::string&) { other.let_go(); },
        [&](int fd) {
            waited_on = fd;
            return ::flock(fd, LOCK_EX);
        });
    EXPECT_TRUE(lock.locked()) << lock.failure();
    EXPECT_GE(waited_on, 0);

    testsupport::LockHolder another("stopped.res.lock");
    // An empty callback is allowed. The wait function's -1 with EINTR is reported the same way as
    // a signal during a real wait.
    const FileLock stopped("stopped.res", {}, [](int) {
        errno = EINTR; // a stop request came before the wait began
        return -1;
    });
    EXPECT_FALSE(stopped.locked());
    EXPECT_TRUE(stopped.interrupted());
    EXPECT_EQ(stopped.failure(), "interrupted while waiting for the lock stopped.res.lock");
}
