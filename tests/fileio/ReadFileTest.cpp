/*
 * Tests read_regular_file and RegularFile, which read a path only when it is a regular file no
 * larger than a given byte bound, and report a ReadResult holding a status, a reason and the text.
 * Each test runs inside a ScopedWorkDir, so the relative paths used both by the tests and by the
 * calls under test resolve inside that scratch folder. The cases cover bytes kept exactly as
 * stored, each kind of refusal with its reason text, the line between missing and refused, and
 * reading in pieces from an open RegularFile.
 */
#include "fileio/ReadFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

using fileio::read_regular_file;
using fileio::ReadStatus;
using fileio::RegularFile;
using testsupport::ScopedWorkDir;

TEST(ReadRegularFile, ReadsTheWholeFile) {
    ScopedWorkDir dir;
    // An embedded NUL and a CR LF pair show the bytes come back unchanged, and a bound of 5 for a
    // 5-byte file shows that a file exactly at its bound is accepted.
    dir.write("settings.txt", std::string("a\0b\r\n", 5));
    const fileio::ReadResult read = read_regular_file("settings.txt", 5);
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(read.text, std::string("a\0b\r\n", 5));
    // An empty file with a bound of 0 is still accepted, because zero bytes is within a zero
    // bound.
    dir.write("empty", "");
    EXPECT_TRUE(read_regular_file("empty", 0).ok());
}

// Everything in a file's place that is not a regular file within its bound is refused without
// blocking, and only a path with nothing at it counts as missing.
TEST(ReadRegularFile, RefusesWhatIsNotARegularFileWithinItsBoundAndTellsMissingApart) {
    ScopedWorkDir dir;
    dir.write("large", std::string(11, 'x'));
    dir.make_dirs("folder");
    ASSERT_EQ(::mkfifo("fifo", 0644), 0) << "a pipe that nobody writes must not hold the reader";
    // /dev/zero behind a symlink never ends, so it has to be stopped by its kind, not by reading
    // up to the bound.
    ASSERT_EQ(::symlink("/dev/zero", "endless"), 0);
    // A symlink that points at nothing is reported the same way as a path with nothing at it.
    ASSERT_EQ(::symlink("absent", "dangling"), 0);
    struct Case {
        const char* path;
        ReadStatus status;
        const char* reason;
    };
    // The large file holds 11 bytes against a bound of 10. The path large/inside treats a regular
    // file as a folder, so the open fails with ENOTDIR, and that is reported as refused, not
    // missing.
    const std::vector<Case> cases = {
        {"absent", ReadStatus::missing, "does not exist"},
        {"dangling", ReadStatus::missing, "does not exist"},
        {"folder", ReadStatus::refused, "is a folder, not a regular file"},
        {"fifo", ReadStatus::refused, "is not a regular file"},
        {"endless", ReadStatus::refused, "is not a regular file"},
        {"large", ReadStatus::refused, "holds 11 bytes, more than the 10 allowed"},
        {"large/inside", ReadStatus::refused, "cannot be opened: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const fileio::ReadResult read = read_regular_file(c.path, 10);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.reason, c.reason);
        // A read that is refused or missing keeps no partial text.
        EXPECT_TRUE(read.text.empty());
    }
}

TEST(ReadRegularFile, AFileThatCannotBeOpenedIsRefusedNotMissing) {
    ScopedWorkDir dir;
    dir.write("results.res", "kept");
    // Mode 0 clears every permission bit, so an ordinary user cannot open the file.
    ASSERT_EQ(::chmod("results.res", 0), 0);
    // Root reads every file: the read is made by a child process that gives up root first.
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit code 2 marks a failure to give up root. The group is changed first because, once
        // setuid has dropped root, the process may no longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        // The child reports only through its exit code, because a gtest expectation made in a
        // forked child would not reach the parent's results.
        const fileio::ReadResult read = read_regular_file("results.res", 100);
        ::_exit(read.status == ReadStatus::refused && read.reason == "cannot be opened: Permission denied"
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not refused as unreadable; 2: could not give up root";
}

TEST(RegularFile, ReadsInPiecesUpToTheSizeItHadWhenOpened) {
    ScopedWorkDir dir;
    dir.write("archive", "0123456789");
    RegularFile file("archive", 100);
    ASSERT_TRUE(file.is_open()) << file.reason();
    EXPECT_EQ(file.size(), 10u);
    // Growing the file after it was opened must not change what is read: reading stops at the 10
    // bytes measured when it opened.
    dir.write("archive", "0123456789 and more written since"); // the same file, grown
    std::string text;
    char buffer[4];
    // With a 4-byte buffer this takes three reads, of 4, 4 and 2 bytes, and a return of 0 ends the
    // loop.
    for (std::size_t got; (got = file.read(buffer, sizeof buffer)) > 0;) {
        text.append(buffer, got);
    }
    EXPECT_EQ(text, "0123456789");

    RegularFile refused("absent", 100);
    EXPECT_FALSE(refused.is_open());
    EXPECT_EQ(refused.status(), ReadStatus::missing);
    // A RegularFile that failed to open returns 0 from read, so a read loop like the one above
    // ends at once.
    EXPECT_EQ(refused.read(buffer, sizeof buffer), 0u);
}
