/*
 * Checks that log_info appends printf-formatted lines prefixed "INFO(0): " to
 * bwapi-data/logs/vorn.log under the working folder, writes nothing and creates no folder when the
 * log folder is missing, and cuts an overlong message.
 */
#include "pluginlib/Log.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

using vorn::log_info;

TEST(LogInfo, WritesOneStampedLineAtFrameZero) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    log_info("Running tests");
    EXPECT_EQ(dir.read("bwapi-data/logs/vorn.log"), "INFO(0): Running tests\n");
}

TEST(LogInfo, AppendsAndKeepsPercentSignsOfArguments) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    log_info("first");
    // The message comes in as an argument, so its percent sign is copied as text and not read as a
    // format directive.
    log_info("%s", "100% sure");
    EXPECT_EQ(dir.read("bwapi-data/logs/vorn.log"), "INFO(0): first\nINFO(0): 100% sure\n");
}

TEST(LogInfo, MissingLogFolderDropsTheLineSilently) {
    testsupport::ScopedWorkDir dir;
    log_info("nowhere to go");
    EXPECT_FALSE(dir.exists("bwapi-data"));
}

TEST(LogInfo, OverlongMessageIsCutToOneLineOfTheBufferSize) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    std::string huge(5000, 'x');
    log_info("%s", huge.c_str());
    std::string written = dir.read("bwapi-data/logs/vorn.log");
    // The cut still leaves a whole line: 1023 bytes in all, the newline last and no other newline
    // before it.
    EXPECT_EQ(written.size(), 1023u);
    EXPECT_EQ(written.rfind("INFO(0): xxx", 0), 0u);
    EXPECT_EQ(written.back(), '\n');
    EXPECT_EQ(written.find('\n'), written.size() - 1);
}
