/*
 * Checks move orders in sim::SimGame. A ground unit or a group paths around the wall of wall.map
 * to its goal and then stands idle, while a flyer crosses the same wall in a straight line. An
 * unreachable goal ends at the nearest reachable tile, and invalid positions, buildings, other
 * players' units and replays refuse orders. Each test spawns units, gives orders, then calls
 * step_until, whose predicate runs before every step and so can sample unit state frame by frame.
 * Refused orders return false and leave command_log empty.
 */
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;
using simtest::step_until;

// Start tile (5, 3) and goal tile (19, 3) lie in the same row on either side of column 12, so a
// straight walk would cross the wall.
TEST(MovementTest, GroundUnitWalksAroundTheWallAndStopsIdle) {
    sim::SimGame game(simtest::test_map("wall.map"), simtest::two_protoss(), testsupport::bare_options());
    Player* me = game.getPlayer(0);
    Unit* zealot = game.spawn(me, UnitTypes::Protoss_Zealot, Position(5 * 32, 3 * 32));
    Position goal(19 * 32, 3 * 32);
    ASSERT_TRUE(zealot->move(goal));
    EXPECT_TRUE(zealot->isMoving()); // at once, in the frame of the order
    EXPECT_FALSE(zealot->isIdle());

    // Tracks the largest y reached; since y grows downward, reaching 13 * 32 = 416 shows the
    // zealot went under the wall.
    int lowest = 0;
    int frames = step_until(game, [&] {
        lowest = std::max(lowest, zealot->getPosition().y());
        return zealot->isIdle();
    });
    // step_until returns -1 on timeout and 0 if the unit was idle before any step, so a positive
    // count proves it moved and then stopped.
    ASSERT_GT(frames, 0);
    EXPECT_EQ(zealot->getPosition(), goal);
    EXPECT_FALSE(zealot->isMoving());
    // The wall covers rows 0..12 of column 12: the only way round is through rows 13..15.
    EXPECT_GE(lowest, 13 * 32);
    // The way round is longer than the straight line, which the speed would cover sooner.
    double straight = Position(5 * 32, 3 * 32).getDistance(goal);
    // Here the straight line is 14 * 32 = 448 pixels, and the walk must take more than 448 /
    // topSpeed frames plus a margin of 10.
    EXPECT_GT(frames, static_cast<int>(straight / UnitTypes::Protoss_Zealot.topSpeed()) + 10);
}

TEST(MovementTest, AGroupSentToOnePlaceAllWalkAroundTheWall) {
    sim::SimGame game(simtest::test_map("wall.map"), simtest::two_protoss(), testsupport::bare_options());
    Player* me = game.getPlayer(0);
    std::vector<Unit*> group;
    // Two rows of five: x = 64 + 20 * (i % 5) and y = 64 or 104; unit 7, for example, starts at
    // (104, 104).
    for (int i = 0; i < 10; ++i) {
        group.push_back(game.spawn(me, UnitTypes::Protoss_Zealot,
                                   Position(2 * 32 + 20 * (i % 5), 2 * 32 + 40 * (i / 5))));
    }
    Position goal(20 * 32, 2 * 32);
    std::vector<int> lowest(group.size(), 0);
    for (Unit* u : group) {
        ASSERT_TRUE(u->move(goal));
    }
    int frames = step_until(game, [&] {
        bool all_idle = true;
        for (std::size_t i = 0; i < group.size(); ++i) {
            lowest[i] = std::max(lowest[i], group[i]->getPosition().y());
            all_idle = all_idle && group[i]->isIdle();
        }
        return all_idle;
    });
    ASSERT_GT(frames, 0);
    for (std::size_t i = 0; i < group.size(); ++i) {
        // Every unit must end exactly on the one goal point, so the units may end stacked on it.
        EXPECT_EQ(group[i]->getPosition(), goal);
        EXPECT_GE(lowest[i], 13 * 32) << "unit " << i << " went through the wall";
    }
}

TEST(MovementTest, FlyerCrossesTheWallInAStraightLine) {
    sim::SimGame game(simtest::test_map("wall.map"), simtest::two_protoss(), testsupport::bare_options());
    Unit* scout = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Scout, Position(5 * 32, 3 * 32));
    Position goal(19 * 32, 3 * 32);
    ASSERT_TRUE(scout->move(goal));
    int frames = step_until(game, [&] { return scout->isIdle(); });
    EXPECT_EQ(scout->getPosition(), goal);
    double straight = Position(5 * 32, 3 * 32).getDistance(goal);
    // At most two frames over the straight-line time, so the flyer takes no detour.
    EXPECT_LE(frames, static_cast<int>(straight / UnitTypes::Protoss_Scout.topSpeed()) + 2);
}

TEST(MovementTest, UnreachableGoalEndsAtTheNearestReachableTile) {
    sim::SimGame game(simtest::test_map("island.map"), {{"Ada", Races::Protoss}},
                      testsupport::bare_options());
    Unit* probe = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Probe, Position(100, 100));
    // Tile (27, 8) lies beyond the water, and the probe has no walkable path to it.
    ASSERT_TRUE(probe->move(Position(27 * 32, 8 * 32)));
    ASSERT_GT(step_until(game, [&] { return probe->isIdle(); }), 0);
    // Dividing a pixel coordinate by 32 gives its tile.
    EXPECT_EQ(probe->getPosition().x() / 32, 17); // the shore before the water
    EXPECT_EQ(probe->getPosition().y() / 32, 8);
}

TEST(MovementTest, RefusesInvalidPositionsAndBuildings) {
    // An open 16 by 16 map with no start locations; the zealot and Pylon belong to player 0, whose
    // orders the other tests give.
    sim::SimGame game(testsupport::open_map(16, 16, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* zealot = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Zealot, Position(100, 100));
    Unit* pylon = game.spawn_building(game.getPlayer(0), UnitTypes::Protoss_Pylon, TilePosition(8, 8));
    EXPECT_FALSE(zealot->move(Positions::Unknown));
    EXPECT_FALSE(zealot->move(Positions::Invalid));
    EXPECT_FALSE(zealot->attack(Position(TilePositions::None)));
    EXPECT_FALSE(pylon->move(Position(10, 10)));
    EXPECT_TRUE(zealot->isIdle());
    // Refusals are not logged as commands.
    EXPECT_TRUE(game.command_log().empty());
}

TEST(MovementTest, CommandsToOtherPlayersUnitsAreRefused) {
    sim::SimGame game(testsupport::open_map(16, 16, {}), simtest::two_protoss(), testsupport::bare_options());
    // The zealot belongs to player 1, so neither it nor the neutral mineral field takes player 0's
    // orders.
    Unit* theirs = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Zealot, Position(100, 100));
    Unit* mineral = game.spawn(game.neutral(), UnitTypes::Resource_Mineral_Field, Position(300, 300));
    EXPECT_FALSE(theirs->move(Position(200, 200)));
    EXPECT_FALSE(theirs->stop());
    EXPECT_FALSE(mineral->move(Position(200, 200)));
    // One step shows that the refused move queued nothing.
    game.step();
    EXPECT_EQ(theirs->getPosition(), Position(100, 100));
    EXPECT_TRUE(game.command_log().empty());
}

TEST(MovementTest, ReplayRefusesThePluginsCommands) {
    sim::GameOptions options = testsupport::bare_options();
    options.replay = true;
    sim::SimGame game(testsupport::open_map(16, 16, {}), simtest::two_protoss(), options);
    // A replay has no own or enemy player, and orders fail even after an acting player is set.
    EXPECT_EQ(game.self(), nullptr);
    EXPECT_EQ(game.enemy(), nullptr);
    Unit* zealot = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Zealot, Position(100, 100));
    game.set_acting_player(game.getPlayer(0));
    EXPECT_FALSE(zealot->move(Position(200, 200)));
}

} // namespace
