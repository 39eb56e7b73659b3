/*
 * Builds an open map with three mineral groups and runs the terrain analysis in two steps,
 * `readMap` and then `analyze`. It checks WorldState's expansion and scouting answers before and
 * after the analysis is finished. Before it, the answers fall back to Unknown and a single scout
 * target.
 */
#include "world/WorldState.h"

#include <BWTA.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "support/TempDir.h"
#include "support/TinyGame.h"

using BWAPI::Position;
using BWAPI::TilePosition;
using vorn::WorldState;

namespace {

// An open map with three groups of mineral fields: by the own start (top left), by the
// enemy start (top right) and at the bottom.
sim::Map map_with_bases() {
    // Each group is six fields, on x = 4, 6, ..., 14 shifted by 0, 40 and 20 tiles.
    sim::Map map = testsupport::open_map(64, 64);
    map.name = "Three Bases";
    map.file_name = "three-bases.map";
    map.start_locations = {TilePosition(8, 7), TilePosition(48, 7)};
    for (int x = 4; x <= 14; x += 2) {
        map.minerals.push_back({TilePosition(x, 2), 1500});
        map.minerals.push_back({TilePosition(x + 40, 2), 1500});
        map.minerals.push_back({TilePosition(x + 20, 61), 1500});
    }
    return map;
}

// A straight-line distance in pixels, used only to order the bases.
double distance_to(const BWTA::BaseLocation* base, TilePosition tile) {
    return base->getPosition().getDistance(Position(tile));
}

TEST(AnalysedTerrain, TargetsComeFromTheFinishedAnalysis) {
    testsupport::ScopedWorkDir dir;
    testsupport::TinyGame tiny(map_with_bases());
    WorldState& world = WorldState::instance();
    world.start_game();
    const TilePosition home = tiny.me()->getStartLocation();

    BWTA::readMap();
    EXPECT_EQ(world.next_expansion_location(home), BWAPI::TilePositions::Unknown) << "before the analysis";
    EXPECT_EQ(WorldState::scout_targets().size(), 1u);

    BWTA::analyze();
    ASSERT_TRUE(BWTA::isAnalyzed());
    std::vector<const BWTA::BaseLocation*> bases(BWTA::getBaseLocations().begin(),
                                                 BWTA::getBaseLocations().end());
    ASSERT_EQ(bases.size(), 3u);
    // The sort puts the home base first. Each call to `next_expansion_location` then hands out the
    // next nearest base once, and Unknown once they run out. `stable_sort` keeps the analysis
    // order for equal distances.
    std::stable_sort(bases.begin(), bases.end(),
                     [&](const BWTA::BaseLocation* a, const BWTA::BaseLocation* b) {
                         return distance_to(a, home) < distance_to(b, home);
                     });
    EXPECT_EQ(world.next_expansion_location(home), TilePosition(bases[1]->getPosition()));
    EXPECT_EQ(world.next_expansion_location(home), TilePosition(bases[2]->getPosition()));
    EXPECT_EQ(world.next_expansion_location(home), BWAPI::TilePositions::Unknown);

    // The enemy start, then the base locations at least 500 pixels from it.
    const Position enemy_start = WorldState::enemy_start_position();
    std::vector<Position> expected{enemy_start};
    for (const BWTA::BaseLocation* base : BWTA::getBaseLocations()) {
        // The approximate distance is used with a cut-off of 500 pixels. The base next to the
        // enemy start falls inside it, which leaves three targets.
        if (enemy_start.getApproxDistance(base->getPosition()) >= 500) {
            expected.push_back(base->getPosition());
        }
    }
    EXPECT_EQ(expected.size(), 3u) << "the base by the enemy start is too near to scout";
    EXPECT_EQ(WorldState::scout_targets(), expected);
}

} // namespace
