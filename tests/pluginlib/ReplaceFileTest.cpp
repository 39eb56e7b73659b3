/*
 * Checks the file helpers in a scratch working folder: replace_file writes into a temporary file
 * named PATH.tmp-PID-N beside the target and renames it over the target, returning an empty string
 * on success or a message naming the failed step (open, write or rename) with the system error.
 * check_writable makes the same kind of temporary file and leaves nothing, copy_file_over copies
 * bytes, and FileLock takes an exclusive flock on PATH.lock. InjectedWriteFailure makes writes
 * under a path prefix fail with a chosen errno, so a full disk and a read-only folder are tried
 * without real devices.
 */
#include "pluginlib/ReplaceFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "pluginlib/FileLock.h"
#include "support/TempDir.h"
#include "support/WriteFailure.h"

using testsupport::InjectedWriteFailure;
using testsupport::ScopedWorkDir;
using vorn::check_writable;
using vorn::copy_file_over;
using vorn::replace_file;

namespace {

bool starts_with(const std::string& text, const std::string& prefix) {
    // rfind starting at position 0 can only match at index 0, so this is a prefix test.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneWhole) {
    ScopedWorkDir dir;
    EXPECT_EQ(replace_file("out.txt", "first\n"), "");
    EXPECT_EQ(dir.read("out.txt"), "first\n");
    // Three bytes with a NUL inside, after six bytes: the content is written by its size, not up
    // to its first NUL, and no tail of the longer old file remains.
    EXPECT_EQ(replace_file("out.txt", std::string("a\0b", 3)), "");
    EXPECT_EQ(dir.read("out.txt"), std::string("a\0b", 3));
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"out.txt"}) << "no temporary file is left";
}

TEST(ReplaceFile, AFailureSaysWhyAndLeavesTheOldFileAsItWas) {
    ScopedWorkDir dir;
    // Only the prefix up to the pid is checked, since the number after it depends on how many
    // temporary files this process has made before.
    const std::string temporary_prefix = "nowhere/out.txt.tmp-" + std::to_string(::getpid()) + "-";
    const std::string missing_folder = replace_file("nowhere/out.txt", "text");
    EXPECT_TRUE(starts_with(missing_folder, "cannot open " + temporary_prefix)) << missing_folder;
    EXPECT_NE(missing_folder.find(": No such file or directory"), std::string::npos) << missing_folder;

    dir.make_dirs("folder/inside"); // a folder that is not empty cannot be renamed over
    // Renaming the temporary file onto a non-empty folder fails, so the error comes at the rename
    // step, after the temporary file was written.
    const std::string over_a_folder = replace_file("folder", "text");
    EXPECT_TRUE(starts_with(over_a_folder, "cannot rename folder.tmp-")) << over_a_folder;
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"folder"}) << "the temporary file is removed";
}

TEST(ReplaceFile, AFullDiskOrAReadOnlyFolderKeepsTheOldFileAndLeavesNoTemporaryFile) {
    for (const int error : {ENOSPC, EROFS}) {
        SCOPED_TRACE(error);
        ScopedWorkDir dir;
        dir.write("results/kept.res", "old");
        // The open succeeds and only the write fails, which is why the message names the write
        // step and the temporary file.
        InjectedWriteFailure failure("results/", error);
        const std::string why = replace_file("results/kept.res", "new");
        EXPECT_TRUE(starts_with(why, "cannot write results/kept.res.tmp-")) << why;
        EXPECT_NE(why.find(std::strerror(error)), std::string::npos) << why;
        EXPECT_EQ(dir.read("results/kept.res"), "old");
        EXPECT_EQ(dir.names_in("results"), std::vector<std::string>{"kept.res"});
        EXPECT_EQ(replace_file("elsewhere.txt", "x"), "") << "only the paths under the prefix fail";
    }
}

TEST(ReplaceFile, ATemporaryFileLeftByAKilledProcessOfTheSamePidIsNotInTheWay) {
    // Process ids are used again: a run killed in the middle of a write may have had this
    // process's id and left temporary files with the names this process would give its own.
    // Their writer's numbering started where this process's did, so more of them than this
    // test program makes writes are left.
    ScopedWorkDir dir;
    const std::string prefix = "results/series.res.tmp-" + std::to_string(::getpid()) + "-";
    // 4096 leftover names starting at 0, so replace_file and check_writable have to move past
    // names that already exist instead of failing or overwriting them.
    for (int number = 0; number < 4096; ++number) {
        dir.write(prefix + std::to_string(number), "left by a killed run");
    }
    EXPECT_EQ(replace_file("results/series.res", "games\n"), "");
    EXPECT_EQ(dir.read("results/series.res"), "games\n");
    EXPECT_EQ(check_writable("results/series.res"), "");
    EXPECT_EQ(dir.read(prefix + "0"), "left by a killed run") << "another process's file is not touched";
    // 4096 leftover files plus series.res.
    EXPECT_EQ(dir.names_in("results").size(), 4097u) << "no temporary file of this process is left";
}

TEST(CheckWritable, WritesAndRemovesATemporaryFileOrSaysWhyItCannot) {
    ScopedWorkDir dir;
    dir.make_dirs("results");
    // The check leaves neither its temporary file nor the target behind.
    EXPECT_EQ(check_writable("results/series.res"), "");
    EXPECT_TRUE(dir.names_in("results").empty()) << "the check leaves nothing behind";
    EXPECT_FALSE(dir.exists("results/series.res"));

    const std::string missing = check_writable("absent/series.res");
    EXPECT_TRUE(starts_with(missing, "cannot open absent/series.res.tmp-")) << missing;

    InjectedWriteFailure failure("results/", ENOSPC);
    const std::string full = check_writable("results/series.res");
    EXPECT_NE(full.find("No space left on device"), std::string::npos) << full;
}

TEST(CopyFileOver, CopiesTheBytesOrSaysWhyNot) {
    ScopedWorkDir dir;
    dir.write("source", std::string("x\r\ny\0", 5));
    dir.write("target", "old");
    EXPECT_EQ(copy_file_over("source", "target"), "");
    EXPECT_EQ(dir.read("target"), std::string("x\r\ny\0", 5));

    // A copy whose source cannot be opened leaves the target's old bytes as they were.
    const std::string missing = copy_file_over("absent", "target");
    EXPECT_EQ(missing.rfind("cannot open absent: ", 0), 0u) << missing;
    EXPECT_EQ(dir.read("target"), std::string("x\r\ny\0", 5));
}

TEST(FileLock, HoldsALockBesideTheFileThatOthersMustWaitFor) {
    ScopedWorkDir dir;
    // Opened without O_CREAT, so the probe fails when the lock file is missing; LOCK_NB makes
    // flock fail at once instead of waiting. flock locks belong to each open file description, so
    // this second open conflicts with the FileLock even inside the same process, and closing the
    // descriptor lets go of any lock the probe took.
    auto try_lock = [] {
        const int fd = ::open("results.res.lock", O_RDWR | O_CLOEXEC);
        const bool got = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        return got;
    };
    {
        vorn::FileLock lock("results.res");
        EXPECT_TRUE(lock.locked());
        EXPECT_TRUE(dir.exists("results.res.lock"));
        EXPECT_FALSE(try_lock()) << "another holder has to wait";
    }
    EXPECT_TRUE(try_lock()) << "let go at the end of its scope";

    // A lock file that cannot be created leaves locked() false and does not throw.
    vorn::FileLock nowhere("absent/results.res");
    EXPECT_FALSE(nowhere.locked());
}
