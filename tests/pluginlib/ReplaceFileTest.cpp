#include "pluginlib/ReplaceFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

using testsupport::ScopedWorkDir;
using vorn::copy_file_over;
using vorn::replace_file;

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneWhole) {
    ScopedWorkDir dir;
    EXPECT_EQ(replace_file("out.txt", "first\n"), "");
    EXPECT_EQ(dir.read("out.txt"), "first\n");
    EXPECT_EQ(replace_file("out.txt", std::string("a\0b", 3)), "");
    EXPECT_EQ(dir.read("out.txt"), std::string("a\0b", 3));
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"out.txt"}) << "no temporary file is left";
}

TEST(ReplaceFile, AFailureSaysWhyAndLeavesTheOldFileAsItWas) {
    ScopedWorkDir dir;
    const std::string missing_folder = replace_file("nowhere/out.txt", "text");
    EXPECT_EQ(missing_folder.rfind("cannot open nowhere/out.txt.tmp: ", 0), 0u) << missing_folder;

    dir.make_dirs("folder/inside"); // a folder that is not empty cannot be renamed over
    const std::string over_a_folder = replace_file("folder", "text");
    EXPECT_EQ(over_a_folder.rfind("cannot rename folder.tmp to folder: ", 0), 0u) << over_a_folder;
    EXPECT_EQ(dir.names_in(), std::vector<std::string>{"folder"}) << "the temporary file is removed";

    dir.write("kept.txt", "old");
    dir.make_dirs("kept.txt.tmp"); // the temporary file cannot be made
    EXPECT_NE(replace_file("kept.txt", "new"), "");
    EXPECT_EQ(dir.read("kept.txt"), "old");
}

TEST(CopyFileOver, CopiesTheBytesOrSaysWhyNot) {
    ScopedWorkDir dir;
    dir.write("source", std::string("x\r\ny\0", 5));
    dir.write("target", "old");
    EXPECT_EQ(copy_file_over("source", "target"), "");
    EXPECT_EQ(dir.read("target"), std::string("x\r\ny\0", 5));

    const std::string missing = copy_file_over("absent", "target");
    EXPECT_EQ(missing.rfind("cannot open absent: ", 0), 0u) << missing;
    EXPECT_EQ(dir.read("target"), std::string("x\r\ny\0", 5));
}
