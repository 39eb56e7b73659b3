/*
 * Tests `WorldState::geyser_available`, which counts pairs of an own nexus and a geyser within
 * reach of it and compares that count with the number of own assimilators. Only the count of
 * assimilators matters, not where they stand, which is why the tests place them away from any
 * geyser.
 */
#include "world/WorldState.h"

#include <gtest/gtest.h>

#include "support/TinyGame.h"

using vorn::WorldState;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

// Geysers (4 x 2 tiles) left and right of where the nexus stands, both within reach of it,
// and a third far away.
sim::Map map_with_geysers() {
    // The geysers at x = 10 and x = 26 flank a nexus placed at (18, 20); the one at (50, 50) is
    // out of reach.
    sim::Map map = testsupport::open_map(64, 64);
    map.geysers = {{BWAPI::TilePosition(10, 21), 5000},
                   {BWAPI::TilePosition(26, 21), 5000},
                   {BWAPI::TilePosition(50, 50), 5000}};
    return map;
}

class GeyserCheck : public ::testing::Test {
protected:
    testsupport::TinyGame tiny{map_with_geysers()};
};

// Only an enemy nexus stands near the geysers, and it does not count.
TEST_F(GeyserCheck, NoOwnNexusNoGeyser) {
    tiny.building(tiny.them(), UnitTypes::Protoss_Nexus, 18, 20);
    EXPECT_FALSE(WorldState::geyser_available());
}

TEST_F(GeyserCheck, GeysersInReachAgainstOwnAssimilators) {
    BWAPI::Unit* nexus = tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 18, 20);
    int in_reach = 0;
    for (BWAPI::Unit* geyser : tiny.game.getStaticGeysers()) {
        // The test's own check that two geysers lie within 400 pixels of the nexus, so the counts
        // below rest on two pairs.
        in_reach += nexus->getDistance(geyser->getPosition()) < 400 ? 1 : 0;
    }
    ASSERT_EQ(in_reach, 2) << "the map places two geysers within reach";

    EXPECT_TRUE(WorldState::geyser_available());
    // The assimilator stands far from any geyser, yet it still counts against the pairs.
    tiny.building(tiny.me(), UnitTypes::Protoss_Assimilator, 40, 40);
    EXPECT_TRUE(WorldState::geyser_available()) << "two geysers, one assimilator";
    tiny.building(tiny.them(), UnitTypes::Protoss_Assimilator, 40, 50);
    EXPECT_TRUE(WorldState::geyser_available()) << "the enemy's assimilators do not count";
    tiny.building(tiny.me(), UnitTypes::Protoss_Assimilator, 44, 40);
    EXPECT_FALSE(WorldState::geyser_available()) << "two geysers, two assimilators";
}

// Both nexuses reach both near geysers, which gives four pairs against three assimilators.
TEST_F(GeyserCheck, AGeyserNearTwoNexusesCountsTwice) {
    tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 18, 20);
    tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 18, 14);
    for (int x : {40, 44, 48}) {
        tiny.building(tiny.me(), UnitTypes::Protoss_Assimilator, x, 40);
    }
    EXPECT_TRUE(WorldState::geyser_available()) << "four pairs against three assimilators";
}

} // namespace
