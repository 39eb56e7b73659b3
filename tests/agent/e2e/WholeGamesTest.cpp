// Whole games end to end: gamehost plays libOmbrafel.so with the shipped case base on the shipped
// maps against the built-in player, passive and attacking.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SeriesSupport.h"
#include "config/Ini.h"

#include "support/GameFolder.h"

namespace {

using testsupport::GameFolder;
using testsupport::HostRun;

// Well beyond the length of the games the agent wins, far below the host's default.
const char* const frame_limit = "30000";

// One game of the agent on the map (Cinder Ford unless named) against the built-in player of the
// given style.
HostRun play_one_game(const GameFolder& folder, const std::string& opponent,
                      const std::string& map = "maps/cinder-ford.map", int seed = 1) {
    vorn::ini config;
    config.load(folder.path("bwapi-data/bwapi.ini"));
    config.ai = "bwapi-data/AI/libOmbrafel.so";
    config.map = map;
    config.save_replay = "";
    config.save(folder.path("bwapi-data/bwapi.ini"));
    return folder.gamehost(std::string("--quiet --games 1 --frames ") + frame_limit + " --opponent " +
                           opponent + " --seed " + std::to_string(seed));
}

std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : seriestest::lines_of(text)) {
        if (line.find(part) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

// The largest mineral income rate of the game states the planner captured after the first
// game minute ("frame: F, mins: M, gas: G, minrate: R, ..."); -1 when none was logged.
double mineral_rate_after_first_minute(const std::string& log) {
    double best = -1.0;
    for (const std::string& line : lines_with(log, ": frame: ")) {
        int frame = 0;
        int minerals = 0;
        int gas = 0;
        double rate = 0.0;
        if (std::sscanf(line.c_str() + line.find(": frame: "), ": frame: %d, mins: %d, gas: %d, minrate: %lf",
                        &frame, &minerals, &gas, &rate) == 4 &&
            frame > 1440 && rate > best) {
            best = rate;
        }
    }
    return best;
}

} // namespace

TEST(WholeGames, AgainstThePassivePlayerTheAgentBuildsAnArmyAttacksAndWins) {
    GameFolder folder(OMBRAFEL_PATH);
    HostRun run = play_one_game(folder, "passive");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const std::vector<std::string> results = run.result_lines();
    ASSERT_EQ(results.size(), 1u) << run.out;
    EXPECT_NE(results[0].find(" winner=Ombrafel "), std::string::npos) << results[0];

    const std::string log = folder.read("bwapi-data/logs/vorn.log");
    EXPECT_TRUE(lines_with(log, "ERROR:").empty()) << lines_with(log, "ERROR:").front();
    EXPECT_EQ(lines_with(log, "onEnd(1)").size(), 1u);
    EXPECT_GT(mineral_rate_after_first_minute(log), 0.0) << "the captured game states carry the income";
    // The layers talk: requests become behaviours whose ends come back up.
    EXPECT_FALSE(lines_with(log, "Creating message to be sent for behaviourId").empty());
    const std::string screen = folder.read("screen/game-1.log");
    EXPECT_FALSE(lines_with(screen, "Completed building Protoss Gateway").empty()) << screen;
    EXPECT_FALSE(lines_with(screen, "SPAWN attack behviour").empty()) << screen;
}

TEST(WholeGames, OnAFourStartMapTheAgentFindsThePassivePlayerAndWins) {
    // Seed 2 places the enemy at the second nearest of the three other start locations.
    GameFolder folder(OMBRAFEL_PATH);
    HostRun run = play_one_game(folder, "passive", "maps/quartet-basin.map", 2);
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const std::vector<std::string> results = run.result_lines();
    ASSERT_EQ(results.size(), 1u) << run.out;
    EXPECT_NE(results[0].find(" winner=Ombrafel "), std::string::npos) << results[0];
}

TEST(WholeGames, AgainstTheAttackingPlayerTheAgentPlaysToTheEndWithoutAnError) {
    GameFolder folder(OMBRAFEL_PATH);
    HostRun run = play_one_game(folder, "attack");
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    ASSERT_EQ(run.result_lines().size(), 1u) << run.out;
    EXPECT_EQ(run.out.find("left at frame"), std::string::npos) << run.out;

    const std::string log = folder.read("bwapi-data/logs/vorn.log");
    EXPECT_TRUE(lines_with(log, "ERROR:").empty()) << lines_with(log, "ERROR:").front();
    EXPECT_EQ(lines_with(log, "onEnd(").size(), 1u);
}
