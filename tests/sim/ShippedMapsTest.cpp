/*
 * Checks the maps shipped with the project. Each large map is 128 by 128 with one start per
 * player, no two in one column. Each start fits a Nexus on high ground and has at least seven
 * mineral fields, exactly one geyser and a path to player 0's start. cinder-ford's mains have one
 * ramp each. The test maps must load, and a game on cinder-ford has one probe scout while the
 * other workers mine.
 */
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;

// A map file and its number of start locations.
struct Shipped {
    const char* file;
    int players;
};

class ShippedMapTest : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedMapTest, EveryStartIsAPlayableBase) {
    sim::Map map = sim::load_map_file(simtest::map_path(GetParam().file));
    EXPECT_EQ(map.width, 128);
    EXPECT_EQ(map.height, 128);
    ASSERT_EQ(map.start_locations.size(), static_cast<std::size_t>(GetParam().players));
    EXPECT_GE(map.geysers.size(), 6u); // one geyser per base
    // Distinct x values mean no two starts share a column.
    std::set<int> columns;
    for (auto s : map.start_locations) {
        columns.insert(s.x());
    }
    EXPECT_EQ(columns.size(), map.start_locations.size());

    std::vector<sim::PlayerSpec> specs;
    for (int i = 0; i < GetParam().players; ++i) {
        specs.push_back({"P" + std::to_string(i), Races::Protoss});
    }
    // The Nexus check runs on the game with bare options and the counts on the game with default
    // options; complete map information lets getAllUnits include units at every start.
    sim::SimGame bare(map, specs, testsupport::bare_options());
    sim::SimGame game(map, specs, sim::GameOptions{});
    game.enableFlag(Flag::CompleteMapInformation);
    for (int id = 0; id < GetParam().players; ++id) {
        TilePosition start = game.getPlayer(id)->getStartLocation();
        EXPECT_TRUE(bare.canBuildHere(nullptr, start, UnitTypes::Protoss_Nexus)) << "start " << id;
        EXPECT_EQ(map.level(start.x(), start.y()), 1) << "mains lie on high ground";
        Position corner(start);
        // Position(start) is the tile's top-left pixel, and a Nexus is 4 by 3 tiles, so adding 64
        // and 48 gives its centre: start tile (10, 20) gives corner (320, 640) and centre (384,
        // 688).
        Position centre(corner.x() + 64, corner.y() + 48);
        int fields = 0, geysers = 0;
        for (Unit* u : game.getAllUnits()) {
            // Each bool adds 0 or 1, counting fields within 320 pixels of the corner and geysers
            // within 400 of the centre.
            fields += u->getType() == UnitTypes::Resource_Mineral_Field && u->getDistance(corner) < 320;
            geysers += u->getType() == UnitTypes::Resource_Vespene_Geyser && u->getDistance(centre) < 400;
        }
        EXPECT_GE(fields, 7) << "start " << id;
        EXPECT_EQ(geysers, 1) << "start " << id;
        // For id 0 this is a path within its own main; for every other start, a path to player
        // 0's.
        EXPECT_TRUE(game.hasPath(centre, Position(game.getPlayer(0)->getStartLocation())));
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapTest,
                         ::testing::Values(Shipped{"cinder-ford.map", 2}, Shipped{"quartet-basin.map", 4}));

TEST(ShippedMapTest, EveryTestMapLoads) {
    for (const char* name : {"open.map", "wall.map", "island.map", "corridor.map"}) {
        EXPECT_NO_THROW(simtest::test_map(name)) << name;
    }
    sim::Map corridor = simtest::test_map("corridor.map");
    // The corridor map is a single tile wide.
    EXPECT_EQ(corridor.width, 1);
}

TEST(ShippedMapTest, MainsHaveOneRampDownToTheLowGround) {
    sim::Map map = sim::load_map_file(simtest::map_path("cinder-ford.map"));
    // Count walkable high-ground tiles that touch walkable low ground: only ramp tiles do.
    int ramps = 0;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            // Ramp tiles are walkable high ground (level 1) that is not buildable; every other
            // tile is skipped.
            if (!map.is_walkable(x, y) || map.level(x, y) != 1 || map.is_buildable(x, y)) {
                continue;
            }
            bool meets_low = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                meets_low = meets_low || (map.is_walkable(x + dx, y + dy) && map.level(x + dx, y + dy) == 0);
            }
            // A tile counts once, even if several of its four neighbours are walkable low ground.
            ramps += meets_low;
        }
    }
    // Two mains with one ramp each, four tiles at the foot: 2 * 4 = 8 tiles.
    EXPECT_EQ(ramps, 2 * 4); // two ramps, four tiles wide at their foot
}

TEST(ShippedMapTest, WorkersMineAndWalkUpTheRampOnTheLargeMap) {
    sim::SimGame game(sim::load_map_file(simtest::map_path("cinder-ford.map")),
                      {{"Ada", Races::Protoss}, {"Bo", Races::Protoss}}, sim::GameOptions{});
    game.enableFlag(Flag::CompleteMapInformation);
    Unit* scout = nullptr;
    for (int id = 0; id < 2; ++id) {
        // Orders count only for the acting player's own units, so each player is made acting
        // before its workers are sent.
        game.set_acting_player(game.getPlayer(id));
        for (Unit* u : game.getPlayer(id)->getUnits()) {
            if (!u->getType().isWorker()) {
                continue;
            }
            Unit* best = nullptr;
            for (Unit* f : game.getStaticMinerals()) {
                // Picks the nearest of all static minerals, measured from the worker's position.
                if (!best || f->getDistance(u->getPosition()) < best->getDistance(u->getPosition())) {
                    best = f;
                }
            }
            // Player 0's first worker is kept as the scout and is not sent to mine.
            if (id == 0 && !scout) {
                scout = u; // the first probe walks to the enemy main instead
                continue;
            }
            ASSERT_TRUE(u->gather(best));
        }
    }
    // The scout belongs to player 0, so player 0 acts again.
    game.set_acting_player(game.self());
    Position enemy_main(game.getPlayer(1)->getStartLocation());
    ASSERT_TRUE(scout->move(enemy_main));
    // Capped at 5000 frames; a timeout gives -1 and fails the check below.
    int frames = simtest::step_until(
        game, [&] { return scout->isIdle(); }, 5000);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(scout->getPosition(), enemy_main);
    // Both players' workers kept mining while the scout walked: several trips each.
    EXPECT_GE(game.getPlayer(0)->minerals(), 50 + 5 * 8);
    EXPECT_GE(game.getPlayer(1)->minerals(), 50 + 5 * 8);
}

} // namespace
