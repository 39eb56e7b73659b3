/*
 * Tests ScoutBehaviour, which visits a list of locations in turn with its units. A location is
 * looked at only while a unit is within 160 pixels of it: enemy buildings in sight send a
 * LocationScouted message and drop it from the list, an own building drops it without a message,
 * and an empty list ends with Success. Locations with nothing in sight stay on the list and are
 * visited again. Further tests cover no locations, a group whose only live unit dies, and an empty
 * group.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "behaviours/ScoutBehaviour.h"
#include "support/BehaviourGame.h"

using BWAPI::Position;
using BWAPI::Unit;
using testsupport::BehaviourGame;
using testsupport::tile_centre;
using vorn::MyUnitGroup;
using vorn::ScoutBehaviour;
namespace Types = BWAPI::UnitTypes;

TEST(Scout, ReportsALocationWithEnemyBuildingsInSightAndCirclesThroughTheRest) {
    BehaviourGame game(40, 40);
    Unit* probe = game.unit(game.me(), Types::Protoss_Probe, 3, 3);
    const Position empty = tile_centre(30, 5);
    // Tile (31, 28), two tiles above the enemy depot at (30, 30), close enough for the depot to be
    // seen from there.
    const Position enemy_base = tile_centre(31, 28);
    game.building(game.them(), Types::Terran_Supply_Depot, 30, 30);
    auto* scout = new ScoutBehaviour(MyUnitGroup(probe), {empty, enemy_base});
    game.start(scout, 1);
    EXPECT_TRUE(game.printed("Move to " + std::to_string(empty.x()) + ", " + std::to_string(empty.y())));

    ASSERT_TRUE(game.play_until([&] { return !game.sent_with_id(vorn::LocationScouted).empty(); }, 3000));
    EXPECT_EQ(game.sent_with_id(vorn::LocationScouted)[0].get_as<Position>("location"), enemy_base);
    // Only the reported location leaves the list, and the scout's next target is the empty one.
    EXPECT_EQ(scout->locations, (std::vector<Position>{empty})) << "the empty location stays";
    EXPECT_EQ(scout->target, empty);

    game.play_until([] { return false; }, 600);
    EXPECT_EQ(game.status_of(1), "") << "circles on";
    EXPECT_LT(probe->getDistance(empty), 160);

    // An own building in sight takes the location off the list without a report; the last
    // one ends the behaviour.
    game.building(game.me(), Types::Protoss_Pylon, 30, 6);
    ASSERT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 10));
    EXPECT_EQ(game.status_of(1), "Success");
    EXPECT_EQ(game.sent_with_id(vorn::LocationScouted).size(), 1u);
}

TEST(Scout, LooksAroundOnlyWithin160PixelsOfItsTarget) {
    // 159 pixels lies inside the look radius and 160 does not.
    for (int distance : {159, 160}) {
        SCOPED_TRACE(distance);
        BehaviourGame game(40, 40);
        const Position target = tile_centre(20, 20);
        game.building(game.them(), Types::Terran_Supply_Depot, 20, 22);
        Unit* probe =
            game.game().spawn(game.me(), Types::Protoss_Probe, Position(target.x() + distance, target.y()));
        ScoutBehaviour scout(MyUnitGroup(probe), {target, tile_centre(5, 5)});
        // Called by hand instead of through the root, so outbox holds the messages not yet sent.
        scout.on_start();
        scout.tick(); // no step: the probe has not moved
        EXPECT_EQ(scout.outbox.size(), distance < 160 ? 1u : 0u);
        EXPECT_EQ(scout.locations.size(), distance < 160 ? 1u : 2u);
    }
}

TEST(Scout, NoLocationsNoLiveUnitsOrNoUnitsAtAll) {
    BehaviourGame game(40, 40);
    Unit* probe = game.unit(game.me(), Types::Protoss_Probe, 3, 3);
    game.start(new ScoutBehaviour(MyUnitGroup(probe), {}), 1);
    game.frame();
    EXPECT_EQ(game.status_of(1), "Success");

    Unit* doomed = game.unit(game.me(), Types::Protoss_Probe, 4, 3);
    MyUnitGroup with_null(doomed);
    // A null entry beside the live probe must not end the scout while the probe lives.
    with_null.units.push_back(nullptr);
    game.start(new ScoutBehaviour(with_null, {tile_centre(30, 30)}), 2);
    game.frame();
    EXPECT_EQ(game.status_of(2), "");
    game.game().kill(doomed);
    game.frame();
    // With every unit dead it ends with Success, not Failure.
    EXPECT_EQ(game.status_of(2), "Success");

    try {
        ScoutBehaviour nobody(MyUnitGroup(), {tile_centre(30, 30)});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tried to scout without units");
    }
}
