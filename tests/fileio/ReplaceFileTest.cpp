/*
 * Tests replace_file, FileReplacement, check_writable and copy_file_over. Each writes first to a
 * sibling temporary named after the target, ".tmp-", this process's id and a number, and then
 * renames that temporary over the target. The tests check that success returns an empty string and
 * that a failure returns a message naming the failing step and the temporary's path. After either
 * outcome, the old file must be left whole and no temporary of this process may remain.
 * InjectedWriteFailure makes writes to paths under a given prefix fail with a chosen errno.
 */
#include "fileio/ReplaceFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"
#include "support/WriteFailure.h"

using fileio::check_writable;
using fileio::copy_file_over;
using fileio::FileReplacement;
using fileio::replace_file;
using testsupport::InjectedWriteFailure;
using testsupport::ScopedWorkDir;

namespace {

bool starts_with(const std::string& text, const std::string& prefix) {
    // rfind starting at position 0 can only match at the very start, so this is a prefix test.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneWhole) {
    ScopedWorkDir dir;
    EXPECT_EQ(replace_file("out.txt", "first\n"), "");
    EXPECT_EQ(dir.read("out.txt"), "first\n");
    // The second call replaces the first content whole, even though it is shorter and holds an
    // embedded NUL.
    EXPECT_EQ(replace_file("out.txt", std::string("a\0b", 3)), "");
    EXPECT_EQ(dir.read("out.txt"), std::string("a\0b", 3));
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"out.txt"}) << "no temporary file is left";
}

TEST(ReplaceFile, AFailureSaysWhyAndLeavesTheOldFileAsItWas) {
    ScopedWorkDir dir;
    // The temporary's name carries this process's id, so the expected message is built from
    // getpid().
    const std::string temporary_prefix = "nowhere/out.txt.tmp-" + std::to_string(::getpid()) + "-";
    // With the folder missing, opening the temporary fails before anything is written.
    const std::string missing_folder = replace_file("nowhere/out.txt", "text");
    EXPECT_TRUE(starts_with(missing_folder, "cannot open " + temporary_prefix)) << missing_folder;
    EXPECT_NE(missing_folder.find(": No such file or directory"), std::string::npos) << missing_folder;

    dir.make_dirs("folder/inside"); // a folder that is not empty cannot be renamed over
    const std::string over_a_folder = replace_file("folder", "text");
    // The temporary is created and written beside the folder without trouble, so the failure only
    // shows up at the rename step.
    EXPECT_TRUE(starts_with(over_a_folder, "cannot rename folder.tmp-")) << over_a_folder;
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"folder"}) << "the temporary file is removed";
}

TEST(ReplaceFile, AFullDiskOrAReadOnlyFolderKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // Each error gets a fresh work folder and must take the same path through the write failure.
    for (const int error : {ENOSPC, EROFS}) {
        SCOPED_TRACE(error);
        ScopedWorkDir dir;
        dir.write("results/kept.res", "old");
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
    ScopedWorkDir dir;
    // Numbers 0 to 4095 fill the first names this process would give its own temporaries, so
    // replace_file has to pass over names that already exist rather than take them or write into
    // them.
    const std::string prefix = "results/series.res.tmp-" + std::to_string(::getpid()) + "-";
    for (int number = 0; number < 4096; ++number) {
        dir.write(prefix + std::to_string(number), "left by a killed run");
    }
    EXPECT_EQ(replace_file("results/series.res", "games\n"), "");
    EXPECT_EQ(dir.read("results/series.res"), "games\n");
    // check_writable has to find a free temporary name past the same 4096 files.
    EXPECT_EQ(check_writable("results/series.res"), "");
    EXPECT_EQ(dir.read(prefix + "0"), "left by a killed run") << "another process's file is not touched";
    // The 4096 leftovers plus series.res make 4097 names.
    EXPECT_EQ(dir.names_in("results").size(), 4097u) << "no temporary file of this process is left";
}

TEST(FileReplacement, WritesInPiecesAndReplacesOnlyAtTheCommit) {
    ScopedWorkDir dir;
    dir.write("results.res", "old");
    {
        // Writes go into the temporary; the target is only touched when commit renames the
        // temporary over it.
        FileReplacement out("results.res");
        ASSERT_TRUE(out.write("new "));
        ASSERT_TRUE(out.write("content"));
        EXPECT_EQ(dir.read("results.res"), "old") << "nothing changes before the commit";
        // commit returns an empty string on success, just as replace_file does.
        EXPECT_EQ(out.commit(), "");
    }
    EXPECT_EQ(dir.read("results.res"), "new content");
    {
        // Leaving the scope without calling commit discards the temporary.
        FileReplacement abandoned("results.res");
        ASSERT_TRUE(abandoned.write("half"));
    }
    EXPECT_EQ(dir.read("results.res"), "new content") << "an abandoned replacement changes nothing";
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"results.res"}) << "and leaves no temporary file";

    // The prefix "results" has no slash, so it also covers the temporary of results.res, whose
    // name starts with it.
    InjectedWriteFailure failure("results", ENOSPC);
    FileReplacement full("results.res");
    // A failed write only returns false, and the errno text is given later by commit, which then
    // leaves the target as it was.
    EXPECT_FALSE(full.write("x"));
    EXPECT_NE(full.commit().find("No space left on device"), std::string::npos);
    EXPECT_EQ(dir.read("results.res"), "new content");
}

TEST(CheckWritable, WritesAndRemovesATemporaryFileOrSaysWhyItCannot) {
    ScopedWorkDir dir;
    dir.make_dirs("results");
    // On success the check writes a temporary beside the target and removes it again, and it never
    // creates the target.
    EXPECT_EQ(check_writable("results/series.res"), "");
    EXPECT_TRUE(dir.names_in("results").empty()) << "the check leaves nothing behind";
    EXPECT_FALSE(dir.exists("results/series.res"));

    const std::string missing = check_writable("absent/series.res");
    EXPECT_TRUE(starts_with(missing, "cannot open absent/series.res.tmp-")) << missing;

    InjectedWriteFailure failure("results/", ENOSPC);
    const std::string full = check_writable("results/series.res");
    EXPECT_NE(full.find("No space left on device"), std::string::npos) << full;
}

TEST(CopyFileOver, CopiesARegularFileWithinItsBoundOrSaysWhyNotAndLeavesTheTarget) {
    ScopedWorkDir dir;
    // The 5-byte source, with a CR LF pair and a NUL, exactly meets the bound of 5.
    dir.write("source", std::string("x\r\ny\0", 5));
    dir.write("target", "old");
    EXPECT_EQ(copy_file_over("source", "target", 5), "");
    EXPECT_EQ(dir.read("target"), std::string("x\r\ny\0", 5));

    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", "endless"), 0);
    // Refusals use the same reason texts as read_regular_file, each preceded by the source path.
    EXPECT_EQ(copy_file_over("absent", "target", 5), "absent does not exist");
    EXPECT_EQ(copy_file_over("fifo", "target", 5), "fifo is not a regular file");
    EXPECT_EQ(copy_file_over("endless", "target", 5), "endless is not a regular file");
    // 5 bytes against a bound of 4 is refused, and the target keeps what the first copy wrote.
    EXPECT_EQ(copy_file_over("source", "target", 4), "source holds 5 bytes, more than the 4 allowed");
    EXPECT_EQ(dir.read("target"), std::string("x\r\ny\0", 5));
}
