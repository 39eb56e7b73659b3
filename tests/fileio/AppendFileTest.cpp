/*
 * Checks that append_to_file creates a file or adds to its end, and refuses anything but a regular
 * file with a message naming the path and the reason.
 */
#include "fileio/AppendFile.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "support/TempDir.h"

using fileio::append_to_file;
using testsupport::ScopedWorkDir;

TEST(AppendToFile, MakesTheFileAndAddsToItsEnd) {
    ScopedWorkDir dir;
    EXPECT_EQ(append_to_file("games.csv", "game,seed\n"), "");
    EXPECT_EQ(append_to_file("games.csv", "1,1\n"), "");
    EXPECT_EQ(dir.read("games.csv"), "game,seed\n1,1\n");
}

TEST(AppendToFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    ScopedWorkDir dir;
    ASSERT_EQ(::mkfifo("pipe.log", 0644), 0) << "a pipe that nobody reads must not hold the writer";
    ASSERT_EQ(::symlink("/dev/null", "device.log"), 0);
    dir.make_dirs("folder.log");
    // ENXIO is what a non-blocking write-only open of a FIFO with no reader gives, so the call
    // fails at once instead of waiting.
    EXPECT_EQ(append_to_file("pipe.log", "x"), "cannot open pipe.log: No such device or address");
    // The symlink is followed and opened, then refused once its target is seen to be a device.
    EXPECT_EQ(append_to_file("device.log", "x"), "device.log is not a regular file");
    EXPECT_EQ(append_to_file("folder.log", "x"), "cannot open folder.log: Is a directory");
    EXPECT_EQ(append_to_file("absent/x.log", "x"), "cannot open absent/x.log: No such file or directory");
}
