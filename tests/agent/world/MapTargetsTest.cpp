/*
 * Exercises WorldState's map-derived targets: the round robin of scout locations, the enemy start,
 * the ordered list of expansion sites, build-site reservation, and what start_game resets.
 * WorldState is one shared instance, so the fixture calls start_game once its TinyGame is set up,
 * clearing state left by earlier tests. Expansion sites are sorted by distance from a reference
 * tile at the first call that gets base locations, with the nearest (the home base) dropped. Later
 * calls walk that list and return Unknown once it is used up.
 */
#include "world/WorldState.h"

#include <BWTA.h>

#include <gtest/gtest.h>

#include "support/Reserve.h"
#include "support/TinyGame.h"

using BWAPI::Position;
using BWAPI::TilePosition;
using vorn::WorldState;

namespace {

class MapTargets : public ::testing::Test {
protected:
    // Runs after both members are built, so start_game sees this test's map rather than an earlier
    // one.
    MapTargets() { world.start_game(); }

    // Declared before world, so the game exists when the constructor body runs.
    testsupport::TinyGame tiny{64, 64};
    WorldState& world = WorldState::instance();
};

TEST_F(MapTargets, ScoutLocationsInTurn) {
    // An empty list gives Invalid rather than a position.
    EXPECT_EQ(world.next_scout_location(), BWAPI::Positions::Invalid);
    const Position l0(10, 10), l1(20, 20), l2(30, 30);
    world.add_scout_location(l0);
    for (int i = 0; i < 3; ++i) {
        // With one location, every turn lands on it.
        EXPECT_EQ(world.next_scout_location(), l0);
    }
    world.add_scout_location(l1);
    world.add_scout_location(l2);
    std::vector<Position> served;
    for (int i = 0; i < 4; ++i) {
        served.push_back(world.next_scout_location());
    }
    // The cursor moves before it serves. It sat on index 0 after the single-location turns, so the
    // next four turns come out l1, l2, l0, l1, wrapping around.
    EXPECT_EQ(served, (std::vector<Position>{l1, l2, l0, l1}));
}

TEST_F(MapTargets, EnemyStartIsTheOtherStartLocation) {
    // The tiny map starts at (0, 0) and (60, 0); the own player has the first.
    ASSERT_EQ(tiny.me()->getStartLocation(), TilePosition(0, 0));
    EXPECT_EQ(WorldState::enemy_start_position(), Position(TilePosition(60, 0)));
}

TEST(EnemyStart, ComparesTheWholeTileNotTheColumn) {
    sim::Map map = testsupport::open_map(64, 64);
    map.start_locations = {TilePosition(10, 4), TilePosition(10, 50)};
    testsupport::TinyGame tiny(map);
    // Both starts share column 10, so matching only x would take the own start for the enemy's.
    EXPECT_EQ(WorldState::enemy_start_position(), Position(TilePosition(10, 50)));
}

TEST(EnemyStart, UnknownWithoutAnotherStart) {
    sim::Map map = testsupport::open_map(64, 64);
    map.start_locations = {TilePosition(10, 4)};
    // A bare SimGame, not a TinyGame, so the global game pointer is swapped in by hand and put
    // back after the check. EXPECT_EQ does not return early, so the restore always runs.
    sim::SimGame game(map, {{"me", BWAPI::Races::Protoss}}, testsupport::bare_options());
    BWAPI::Game* previous = BWAPI::Broodwar;
    BWAPI::Broodwar = &game;
    EXPECT_EQ(WorldState::enemy_start_position(), BWAPI::Positions::Unknown);
    BWAPI::Broodwar = previous;
}

TEST_F(MapTargets, ExpansionsFromTheSecondNearestOn) {
    const TilePosition home(10, 10);
    // In the analysis' order; the distances from home are 0, 40, 10, 30 and 20 tiles.
    const std::vector<Position> bases{Position(home), Position(TilePosition(50, 10)),
                                      Position(TilePosition(20, 10)), Position(TilePosition(10, 40)),
                                      Position(TilePosition(10, 30))};
    std::vector<TilePosition> handed_out;
    for (int i = 0; i < 6; ++i) {
        handed_out.push_back(world.next_expansion_location(home, bases));
    }
    // Sorted by distance with home (0 tiles) left out: 10, 20, 30 and 40 tiles, then Unknown once
    // all four are handed out.
    EXPECT_EQ(handed_out,
              (std::vector<TilePosition>{TilePosition(20, 10), TilePosition(10, 30), TilePosition(10, 40),
                                         TilePosition(50, 10), BWAPI::TilePositions::Unknown,
                                         BWAPI::TilePositions::Unknown}));
}

TEST_F(MapTargets, ExpansionTiesKeepTheAnalysisOrder) {
    const TilePosition home(30, 30);
    const std::vector<Position> bases{Position(home), Position(TilePosition(40, 30)),
                                      Position(TilePosition(20, 30))};
    // (40, 30) and (20, 30) are both 10 tiles away; the one listed first in the bases comes first.
    EXPECT_EQ(world.next_expansion_location(home, bases), TilePosition(40, 30));
    EXPECT_EQ(world.next_expansion_location(home, bases), TilePosition(20, 30));
}

TEST_F(MapTargets, ExpansionOrderIsFixedAtTheFirstCallThatFindsBases) {
    // With no bases nothing is fixed, so the next call still sorts from its own reference.
    EXPECT_EQ(world.next_expansion_location(TilePosition(10, 10), {}), BWAPI::TilePositions::Unknown)
        << "no base location yet: nothing is fixed";
    const std::vector<Position> bases{Position(TilePosition(10, 10)), Position(TilePosition(30, 10)),
                                      Position(TilePosition(50, 10))};
    EXPECT_EQ(world.next_expansion_location(TilePosition(10, 10), bases), TilePosition(30, 10));
    // Sorting from (50, 10) would skip (50, 10) as home. Getting it back shows that the order from
    // (10, 10) was kept and the cursor simply advanced.
    EXPECT_EQ(world.next_expansion_location(TilePosition(50, 10), bases), TilePosition(50, 10))
        << "a later reference does not reorder";
}

TEST_F(MapTargets, SingleBaseLocationGivesNoExpansion) {
    // Only the home base exists, and it is always skipped.
    EXPECT_EQ(world.next_expansion_location(TilePosition(5, 5), {Position(TilePosition(5, 5))}),
              BWAPI::TilePositions::Unknown);
}

TEST_F(MapTargets, NoTerrainQueryBeforeTheAnalysisHasFinished) {
    // The map is read but not analysed: the targets fall back to what the host knows.
    BWTA::readMap();
    // The enemy start alone stands in for the analysed regions.
    EXPECT_EQ(WorldState::scout_targets(), std::vector<Position>{WorldState::enemy_start_position()});
    // The one-argument call takes its bases from the terrain analysis, which has none yet.
    EXPECT_EQ(world.next_expansion_location(TilePosition(0, 0)), BWAPI::TilePositions::Unknown);
}

TEST_F(MapTargets, StartGameBeginsAFreshWorld) {
    world.add_scout_location(Position(1, 1));
    world.add_scout_location(Position(2, 2));
    world.next_scout_location();
    testsupport::set_reserved(150, 50);
    world.record_income(5, 90, 10);
    tiny.game.set_resources(tiny.me(), 999, 0);
    world.capture_gamestate();
    ASSERT_EQ(world.gamestate().minerals, 999);
    world.next_id();
    const int last_id = world.behaviour_counter();
    const BWAPI::UnitType pylon = BWAPI::UnitTypes::Protoss_Pylon;
    const TilePosition site = world.find_build_location(pylon, TilePosition(4, 4));
    // The found site is now reserved, so the same pylon no longer fits there.
    ASSERT_FALSE(world.build_sites().fits_at(pylon, site));
    const std::vector<Position> bases{Position(0, 0), Position(320, 0), Position(640, 0)};
    world.next_expansion_location(TilePosition(0, 0), bases);

    // Everything set above must now be back to a new game's state.
    world.start_game();
    EXPECT_TRUE(world.scout_locations().empty());
    EXPECT_EQ(world.reserved_minerals(), 0);
    EXPECT_EQ(world.reserved_gas(), 0);
    EXPECT_TRUE(world.income().mineral_gains.empty());
    // The income baseline returns to 50 even though the player's stock was set to 999.
    EXPECT_EQ(world.income().last_minerals, 50);
    EXPECT_EQ(world.gamestate().minerals, 0);
    EXPECT_EQ(world.behaviour_counter(), last_id) << "ids stay unique across games";
    EXPECT_TRUE(world.build_sites().fits_at(pylon, site));
    // Bases at pixel x 320 and 640 are tiles 10 and 20, so from tile (0, 0) the second nearest is
    // (10, 0).
    EXPECT_EQ(world.next_expansion_location(TilePosition(0, 0), bases), TilePosition(10, 0))
        << "the expansion list and cursor start again";
    world.add_scout_location(Position(1, 1));
    world.add_scout_location(Position(2, 2));
    // A fresh cursor still moves before serving, so with two entries the second comes first.
    EXPECT_EQ(world.next_scout_location(), Position(2, 2)) << "the round robin starts again";
}

TEST(StartGame, SizesTheBuildSiteGridForTheNewMap) {
    WorldState& world = WorldState::instance();
    {
        // Scoped so the small game ends before the large one is made.
        testsupport::TinyGame small(16, 16);
        world.start_game();
        EXPECT_EQ(world.build_sites().grid.width, 16);
    }
    testsupport::TinyGame large(96, 80);
    world.start_game();
    EXPECT_EQ(world.build_sites().grid.width, 96);
    EXPECT_EQ(world.build_sites().grid.height, 80);
}

TEST_F(MapTargets, FoundSitesAreReserved) {
    const BWAPI::UnitType pylon = BWAPI::UnitTypes::Protoss_Pylon;
    TilePosition first = world.find_build_location(pylon, TilePosition(20, 20));
    ASSERT_NE(first, BWAPI::TilePositions::None);
    // Walks the 2x2 pylon footprint and a one-tile border around it: only the footprint is marked,
    // and the border stays free.
    for (int x = first.x() - 1; x <= first.x() + 2; ++x) {
        for (int y = first.y() - 1; y <= first.y() + 2; ++y) {
            bool footprint = x >= first.x() && x < first.x() + 2 && y >= first.y() && y < first.y() + 2;
            EXPECT_EQ(world.build_sites().grid.get(x, y) != 0, footprint) << x << ", " << y;
        }
    }
    // The first site is held, so the same request finds another one.
    EXPECT_NE(world.find_build_location(pylon, TilePosition(20, 20)), first);
}

} // namespace
