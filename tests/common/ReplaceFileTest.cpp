/*
 * Checks that replace_file writes the whole content in place of any existing file and returns an
 * empty string on success or a reason otherwise, leaving no temporary file either way.
 */
#include <common/ReplaceFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

using common::replace_file;
using testsupport::ScopedWorkDir;

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneWhole) {
    ScopedWorkDir dir;
    EXPECT_EQ(replace_file("out.txt", "first\n"), "");
    // The embedded NUL must survive, so the length is given explicitly.
    EXPECT_EQ(replace_file("out.txt", std::string("a\0b", 3)), "");
    EXPECT_EQ(dir.read("out.txt"), std::string("a\0b", 3));
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"out.txt"}) << "no temporary file is left";
}

TEST(ReplaceFile, AFailureSaysWhyAndLeavesNoTemporaryFile) {
    ScopedWorkDir dir;
    EXPECT_NE(replace_file("nowhere/out.txt", "text"), "");
    dir.make_dirs("folder/inside"); // a folder that is not empty cannot be renamed over
    EXPECT_NE(replace_file("folder", "text"), "");
    // Neither failure leaves anything beside the folder made above.
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"folder"});
}
