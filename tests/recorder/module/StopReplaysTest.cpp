/*
 * Checks stop_replays, which copies bwapi-data/stop_replays.ini over bwapi-data/bwapi.ini in the
 * folder that STARCRAFT_LOCATION names, and returns an empty string on success or the reason it
 * copied nothing. Each test builds a scoped working folder, sets or unsets the location through
 * StarcraftLocation, then compares the returned text, the ini contents and the lines added to
 * anal.log. Every test also checks that the log carries "copy returned" with 0 after a copy and 1
 * after a refusal. The last test puts a link, a pipe, a folder or an oversized file where the stop
 * file should be, and each must be refused without changing bwapi.ini.
 */
#include "module/StopReplays.h"

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/StarcraftLocation.h"
#include "support/TempDir.h"

namespace {

using testsupport::StarcraftLocation;

const std::string log_file = "bwapi-data/logs/anal.log";

TEST(StopReplays, CopiesStopFileOverBwapiIniAndLogsZero) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    dir.write("bwapi-data/bwapi.ini", "[ai]\nmap = replays/*.rep\n");
    dir.write("bwapi-data/stop_replays.ini", "[auto_menu]\nauto_menu = OFF\n");
    StarcraftLocation location(dir.path().c_str());

    EXPECT_EQ(vorn::stop_replays(), "");

    EXPECT_EQ(dir.read("bwapi-data/bwapi.ini"), "[auto_menu]\nauto_menu = OFF\n");
    EXPECT_EQ(dir.read(log_file), "INFO(0): copy returned 0\n");
    // No bwapi.ini.tmp may be left beside the copied file.
    EXPECT_FALSE(dir.exists("bwapi-data/bwapi.ini.tmp"));
}

TEST(StopReplays, MissingStopFileLeavesBwapiIniAndLogsTheFailure) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    dir.write("bwapi-data/bwapi.ini", "original");
    StarcraftLocation location(dir.path().c_str());

    // The reason names the stop file by the full path built from the location.
    EXPECT_EQ(vorn::stop_replays(), dir.path().string() + "/bwapi-data/stop_replays.ini does not exist");

    EXPECT_EQ(dir.read("bwapi-data/bwapi.ini"), "original");
    const std::string log = dir.read(log_file);
    EXPECT_EQ(
        log.rfind("INFO(0): ERROR: " + dir.path().string() + "/bwapi-data/stop_replays.ini does not exist",
                  0),
        0u)
        << log;
    // The error comes first in the log and the copy result after it.
    EXPECT_NE(log.find("\nINFO(0): copy returned 1\n"), std::string::npos) << log;
}

TEST(StopReplays, UnsetLocationIsLoggedAndNothingIsCopied) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    dir.write("bwapi-data/bwapi.ini", "original");
    dir.write("bwapi-data/stop_replays.ini", "stop");
    StarcraftLocation location(nullptr);

    EXPECT_EQ(vorn::stop_replays(), "STARCRAFT_LOCATION is not set, stop_replays.ini was not copied");

    EXPECT_EQ(dir.read("bwapi-data/bwapi.ini"), "original");
    EXPECT_EQ(dir.read(log_file),
              "INFO(0): ERROR: STARCRAFT_LOCATION is not set, stop_replays.ini was not copied\n"
              "INFO(0): copy returned 1\n");
}

// Whatever stands in the stop file's place, the copy reads a bounded regular file or nothing.
TEST(StopReplays, AStopFileThatIsNoSmallRegularFileIsRefusedUnread) {
    // Each case gives a name, a function that puts something in the stop file's place, and the end
    // of the expected reason.
    const struct {
        const char* name;
        void (*make)(const testsupport::ScopedWorkDir&);
        std::string reason;
    } cases[] = {
        {"a link to an endless device",
         [](const testsupport::ScopedWorkDir&) {
             // /dev/zero never ends, so the link must be refused by its type before anything is
             // read.
             std::filesystem::create_symlink("/dev/zero", "bwapi-data/stop_replays.ini");
         },
         "is not a regular file"},
        {"a pipe nobody writes",
         [](const testsupport::ScopedWorkDir&) {
             // Opening a pipe with no writer for reading would block; ASSERT here returns only
             // from this lambda.
             ASSERT_EQ(::mkfifo("bwapi-data/stop_replays.ini", 0644), 0);
         },
         "is not a regular file"},
        {"a folder", [](const testsupport::ScopedWorkDir& d) { d.make_dirs("bwapi-data/stop_replays.ini"); },
         "is a folder, not a regular file"},
        {"over a megabyte",
         [](const testsupport::ScopedWorkDir& d) {
             d.write("bwapi-data/stop_replays.ini", "");
             // One byte over the limit: 1048576 + 1 = 1048577, the size the expected reason names.
             std::filesystem::resize_file("bwapi-data/stop_replays.ini", (1 << 20) + 1);
         },
         "holds 1048577 bytes, more than the 1048576 allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so a pipe or folder left by one case cannot change the
        // next.
        testsupport::ScopedWorkDir dir;
        dir.make_dirs("bwapi-data/logs");
        dir.write("bwapi-data/bwapi.ini", "original");
        c.make(dir);
        StarcraftLocation location(dir.path().c_str());

        EXPECT_EQ(vorn::stop_replays(), dir.path().string() + "/bwapi-data/stop_replays.ini " + c.reason);

        EXPECT_EQ(dir.read("bwapi-data/bwapi.ini"), "original");
        // Whatever the reason, the refusal is logged as "copy returned 1".
        EXPECT_NE(dir.read(log_file).find("\nINFO(0): copy returned 1\n"), std::string::npos);
    }
}

} // namespace
