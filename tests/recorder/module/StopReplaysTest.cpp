#include "module/StopReplays.h"

#include <string>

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

    EXPECT_EQ(vorn::stop_replays(), 0);

    EXPECT_EQ(dir.read("bwapi-data/bwapi.ini"), "[auto_menu]\nauto_menu = OFF\n");
    EXPECT_EQ(dir.read(log_file), "INFO(0): copy returned 0\n");
    EXPECT_FALSE(dir.exists("bwapi-data/bwapi.ini.tmp"));
}

TEST(StopReplays, MissingStopFileLeavesBwapiIniAndLogsTheFailure) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    dir.write("bwapi-data/bwapi.ini", "original");
    StarcraftLocation location(dir.path().c_str());

    EXPECT_NE(vorn::stop_replays(), 0);

    EXPECT_EQ(dir.read("bwapi-data/bwapi.ini"), "original");
    const std::string log = dir.read(log_file);
    EXPECT_EQ(
        log.rfind("INFO(0): ERROR: " + dir.path().string() + "/bwapi-data/stop_replays.ini does not exist",
                  0),
        0u)
        << log;
    EXPECT_NE(log.find("\nINFO(0): copy returned 1\n"), std::string::npos) << log;
}

TEST(StopReplays, UnsetLocationIsLoggedAndNothingIsCopied) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    dir.write("bwapi-data/bwapi.ini", "original");
    dir.write("bwapi-data/stop_replays.ini", "stop");
    StarcraftLocation location(nullptr);

    EXPECT_NE(vorn::stop_replays(), 0);

    EXPECT_EQ(dir.read("bwapi-data/bwapi.ini"), "original");
    EXPECT_EQ(dir.read(log_file),
              "INFO(0): ERROR: STARCRAFT_LOCATION is not set, stop_replays.ini was not copied\n"
              "INFO(0): copy returned 1\n");
}

} // namespace
