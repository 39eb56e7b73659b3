/*
 * Tests AttackBehaviour in the simulated game: which enemies it targets and in what order, how it
 * moves on to remembered buildings, unexplored start locations and a sweep of the ground, and how
 * it ends on success, on unreachable ground, on losing its units and when outmatched. The
 * remaining tests cover its name and its drawing. The helpers build zealot squads, judge death and
 * let the squad remember an enemy. Most tests start the behaviour under id 1 and drive frames with
 * play_until, which returns false if its frame limit runs out first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "behaviours/AttackBehaviour.h"
#include "support/BehaviourGame.h"

using BWAPI::Position;
using BWAPI::Unit;
using testsupport::BehaviourGame;
using testsupport::tile_centre;
using vorn::AttackBehaviour;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// The zealots form a column at tile x 3, from tile y 3 downwards, one per tile.
MyUnitGroup squad(BehaviourGame& game, int count) {
    MyUnitGroup units;
    for (int i = 0; i < count; ++i) {
        units.add(game.unit(game.me(), Types::Protoss_Zealot, 3, 3 + i));
    }
    return units;
}

// Tests keep reading a unit's pointer after it has been killed, so death is judged by hit points.
bool dead(const Unit* unit) {
    return unit->getHitPoints() < 1;
}

// The centre of a start location's depot site.
Position depot_centre(int tile_x, int tile_y) {
    // A depot site is 4 tiles wide and 3 tiles high from the start tile, so its centre lies 64 px
    // right of and 48 px below the tile's corner; for example, (30, 2) gives (1024, 112).
    return Position(tile_x * 32 + 64, tile_y * 32 + 48);
}

// Lets an own probe see the unit for one frame: the enemy search remembers it.
void glimpse(BehaviourGame& game, const Unit* seen) {
    // The probe stands two tiles below the seen unit for exactly one frame and is then killed, so
    // the enemy is remembered but no longer in view.
    const BWAPI::TilePosition at(seen->getPosition());
    Unit* probe = game.unit(game.me(), Types::Protoss_Probe, at.x(), at.y() + 2);
    game.frame();
    game.game().kill(probe);
}

} // namespace

TEST(AttackBehaviourTest, ClearsWhatItSeesThenGoesOnToTheEnemyBuildingsItKnows) {
    BehaviourGame game(testsupport::two_rooms_map());
    Unit* depot = game.building(game.them(), Types::Terran_Supply_Depot, 40, 10);
    glimpse(game, depot);
    Unit* near_enemy = game.unit(game.them(), Types::Terran_Marine, 7, 4);
    auto* attack = new AttackBehaviour(squad(game, 4), tile_centre(14, 14));
    game.start(attack, 1);

    game.frame();
    // Only the marine is a target after the first frame: the depot is remembered but not seen.
    EXPECT_EQ(attack->targets.units, (std::vector<Unit*>{near_enemy})) << "the first update scans";
    EXPECT_FALSE(attack->en_route);
    ASSERT_TRUE(game.play_until([&] { return dead(near_enemy); }, 2000));
    // After the marine dies the target switches to the remembered depot, and the switch is logged
    // as "ATTACK: on to (x, y)".
    ASSERT_TRUE(game.play_until([&] { return attack->target == depot->getPosition(); }, 200))
        << "nothing is left where the squad stands, the depot is remembered";
    EXPECT_TRUE(game.logged("ATTACK: on to (" + std::to_string(depot->getPosition().x()) + ", " +
                            std::to_string(depot->getPosition().y()) + ")"));
    EXPECT_TRUE(game.play_until([&] { return dead(depot); }, 3000));
}

TEST(AttackBehaviourTest, OnAFourStartMapGoesFromEmptyStartsToTheEnemyBuildingsOnceSeen) {
    // Own start top left; two empty starts along the top; the enemy in the bottom right corner.
    BehaviourGame game(testsupport::open_map(64, 64, {{30, 2}, {58, 2}, {58, 58}, {2, 2}}));
    ASSERT_EQ(game.me()->getStartLocation(), BWAPI::TilePosition(2, 2)) << "the game's seed places me here";
    Unit* depot = game.building(game.them(), Types::Terran_Supply_Depot, 58, 58);
    MyUnitGroup units = squad(game, 3);
    game.frame();
    const Position first = game.world().attack_target(Position(game.me()->getStartLocation()));
    ASSERT_EQ(first, depot_centre(30, 2)) << "the nearest start nobody has looked at";
    auto* attack = new AttackBehaviour(units, first);
    game.start(attack, 1);

    ASSERT_TRUE(game.play_until([&] { return attack->target != first; }, 1000));
    EXPECT_EQ(attack->target, depot_centre(58, 2)) << "the next start, nearest from the empty one";
    EXPECT_TRUE(attack->en_route);
    // Seeing the depot in the middle of the walk does not change the target until the start at
    // (58, 2) has been looked at.
    glimpse(game, depot);
    EXPECT_EQ(attack->target, depot_centre(58, 2)) << "a start not looked at is still worth the walk";
    ASSERT_TRUE(game.play_until([&] { return attack->target != depot_centre(58, 2); }, 1000));
    EXPECT_EQ(attack->target, depot->getPosition()) << "then the building seen";
    EXPECT_TRUE(game.play_until([&] { return dead(depot); }, 3000));
}

TEST(AttackBehaviourTest, SweepsTheGroundForABuildingAwayFromEveryBase) {
    // No other start location, no base location: a depot in a corner nobody has seen.
    BehaviourGame game(testsupport::open_map(40, 40, {{0, 0}}));
    Unit* depot = game.building(game.them(), Types::Terran_Supply_Depot, 35, 36);
    game.start(new AttackBehaviour(squad(game, 2), tile_centre(8, 8)), 1);

    EXPECT_TRUE(game.play_until([&] { return dead(depot); }, 5000));
    EXPECT_TRUE(game.logged("ATTACK: on to"));
}

TEST(AttackBehaviourTest, AnAttackThatFindsNothingAnywhereEndsAtItsTarget) {
    // The map is one point of the sweep, and the squad looks at it.
    BehaviourGame game(testsupport::open_map(8, 8, {{0, 0}}));
    const Position target = tile_centre(6, 6);
    MyUnitGroup units = squad(game, 2);
    game.start(new AttackBehaviour(units, target), 1);

    ASSERT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 3000));
    EXPECT_EQ(game.status_of(1), "Success");
    EXPECT_TRUE(game.printed("END attack behaviour"));
    for (const Unit* unit : units.units) {
        EXPECT_LE(unit->getDistance(target), 150);
    }
    EXPECT_FALSE(game.logged("ATTACK: on to")) << "nowhere else to go";
}

TEST(AttackBehaviourTest, AUnitThatCannotReachTheTargetIsNotSentAgainAndAgain) {
    // Water splits the map; the target lies beyond it.
    const std::vector<std::string> rows(12, std::string("..........~~..........."));
    BehaviourGame game(testsupport::drawn_map(rows));
    Unit* zealot = game.unit(game.me(), Types::Protoss_Zealot, 1, 5);
    game.start(new AttackBehaviour(MyUnitGroup(zealot), tile_centre(21, 5)), 1);

    for (int frame = 0; frame < 500; ++frame) {
        game.frame();
    }
    const auto& commands = game.game().command_log();
    // Every command issued to the zealot is counted across 500 frames. At most two are allowed:
    // the first order, and one more after the zealot stops short.
    EXPECT_LE(std::count_if(commands.begin(), commands.end(),
                            [&](const sim::Command& c) { return c.unit == zealot->getID(); }),
              2)
        << "sent, and once more from where it stopped";
    EXPECT_EQ(game.status_of(1), "Success") << "as near as it gets";
}

TEST(AttackBehaviourTest, FailsWhenNoUnitIsLeft) {
    BehaviourGame game(40, 40);
    MyUnitGroup units = squad(game, 2);
    // A null entry in the group is tolerated. Killing every real unit fails the behaviour on the
    // next frame.
    units.units.push_back(nullptr);
    game.start(new AttackBehaviour(units, tile_centre(30, 30)), 1);
    game.frame();
    EXPECT_EQ(game.status_of(1), "");
    for (Unit* unit : units.units) {
        if (unit) {
            game.game().kill(unit);
        }
    }
    game.frame();
    EXPECT_EQ(game.status_of(1), "Failure");
    EXPECT_TRUE(game.logged("No more units in attack behaviour"));
}

TEST(AttackBehaviourTest, FightersComeFirstNearestFirstThenTheRestCheapAndClose) {
    BehaviourGame game(40, 40);
    // The zealot stands 100 px from the marine, 40 px from the firebat and 200 px from the SCV.
    // The second marine is 300 px below the zealot, outside its sight.
    Unit* zealot = game.game().spawn(game.me(), Types::Protoss_Zealot, Position(100, 300));
    Unit* scv = game.game().spawn(game.them(), Types::Terran_SCV, Position(300, 300));            // 50 + 100
    Unit* depot = game.game().spawn(game.them(), Types::Terran_Supply_Depot, Position(100, 200)); // 100 + 50
    Unit* marine = game.game().spawn(game.them(), Types::Terran_Marine, Position(200, 300));
    Unit* firebat = game.game().spawn(game.them(), Types::Terran_Firebat, Position(140, 300));
    Unit* beyond_sight = game.game().spawn(game.them(), Types::Terran_Marine, Position(100, 300 + 300));
    AttackBehaviour attack(MyUnitGroup(zealot), Position(600, 600));

    EXPECT_FLOAT_EQ(attack.target_score(marine), 100.0f);
    EXPECT_FLOAT_EQ(attack.target_score(firebat), 101.25f);
    EXPECT_FLOAT_EQ(attack.target_score(scv), 150.0f);
    // Fighters come first, nearest first, so the firebat at 40 px leads even though its score is
    // higher. The worker and the depot follow, and the unseen marine is left out.
    MyUnitGroup ordered = attack.select_targets();
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered.at(0), firebat) << "the nearest fighter, though dearer than the marine";
    EXPECT_EQ(ordered.at(1), marine);
    EXPECT_FALSE(ordered.contains(beyond_sight));
    EXPECT_TRUE(ordered.contains(scv) && ordered.contains(depot)) << "a worker is no fighter";
}

TEST(AttackBehaviourTest, EveryUnitOfTheSquadLooksOut) {
    BehaviourGame game(60, 40);
    Unit* first = game.game().spawn(game.me(), Types::Protoss_Zealot, Position(100, 300));
    // The marine is 900 px from the first zealot and 100 px from the last, so the squad's sight
    // counts as the union of every unit's sight.
    Unit* last = game.game().spawn(game.me(), Types::Protoss_Zealot, Position(900, 300));
    Unit* marine = game.game().spawn(game.them(), Types::Terran_Marine, Position(1000, 300));
    MyUnitGroup units(first);
    units.add(last);
    AttackBehaviour attack(units, Position(1800, 300));

    EXPECT_EQ(attack.select_targets().units, (std::vector<Unit*>{marine}))
        << "beyond the first unit's sight, within the last one's";
}

TEST(AttackBehaviourTest, TheSquadAttackMovesOntoTheArmyBeforeItTurnsToTheRest) {
    BehaviourGame game(40, 40);
    MyUnitGroup units = squad(game, 4);
    Unit* depot = game.building(game.them(), Types::Terran_Supply_Depot, 5, 4);
    Unit* marine = game.unit(game.them(), Types::Terran_Marine, 10, 4);
    auto* attack = new AttackBehaviour(units, tile_centre(30, 30));
    game.start(attack, 1);

    game.frame();
    // The marine comes first even though the depot at tile (5, 4) is nearer to the squad.
    ASSERT_EQ(attack->targets.at(0), marine);
    for (const Unit* unit : units.units) {
        // Each unit is ordered to move to the marine's position with no order target, which is an
        // attack-move.
        EXPECT_EQ(unit->getOrderTarget(), nullptr) << "an attack-move: each unit picks its enemy as it goes";
        EXPECT_EQ(unit->getTargetPosition(), marine->getPosition());
    }
    ASSERT_TRUE(game.play_until([&] { return dead(marine); }, 1000));
    // When the marine dies the depot must still have at least 90% of its maximum hit points,
    // computed with integer division.
    EXPECT_GE(depot->getHitPoints(), Types::Terran_Supply_Depot.maxHitPoints() * 9 / 10)
        << "the marine first, though the depot was nearer (the zealots it freed may strike once)";
    EXPECT_TRUE(game.play_until([&] { return dead(depot); }, 3000)) << "then the depot";
}

TEST(AttackBehaviourTest, DoesNotGoAfterEnemiesBeyondTheLeashFromWhereTheFightBegan) {
    BehaviourGame game(120, 20);
    Unit* zealot = game.unit(game.me(), Types::Protoss_Zealot, 50, 10);
    Unit* near_marine = game.unit(game.them(), Types::Terran_Marine, 54, 10);
    // The zealot is at tile 50, the marine at tile 54 and the target at tile 100; only fight_start
    // changes between the checks below.
    AttackBehaviour attack(MyUnitGroup(zealot), tile_centre(100, 10));

    // With the fight begun at tile 10, the zealot has been dragged 40 tiles, so nothing is
    // targeted.
    attack.fight.fight_start = tile_centre(10, 10);
    EXPECT_TRUE(attack.select_targets().units.empty())
        << "dragged 40 tiles from where the fight began and as far from the target";
    // With the fight begun at tile 30, the marine is 24 tiles from that point and is targeted.
    attack.fight.fight_start = tile_centre(30, 10);
    EXPECT_EQ(attack.select_targets().units, (std::vector<Unit*>{near_marine})) << "24 tiles from it";
    // Without a fight start, select_targets opens a new fight at the zealot's position and records
    // it in fight_start.
    attack.fight.fight_start = BWAPI::Positions::None;
    EXPECT_EQ(attack.select_targets().units, (std::vector<Unit*>{near_marine})) << "a new fight";
    EXPECT_EQ(attack.fight.fight_start, zealot->getPosition()) << "begins where the squad stands";
}

TEST(AttackBehaviourTest, AnOutmatchedSquadHandsItsUnitsBackRatherThanDie) {
    BehaviourGame game(40, 40);
    MyUnitGroup units = squad(game, 2);
    // Two zealots face four dragoons at tile x 9, within sight.
    for (int y = 3; y <= 6; ++y) {
        game.unit(game.them(), Types::Protoss_Dragoon, 9, y);
    }
    game.start(new AttackBehaviour(units, tile_centre(30, 30)), 1);

    // Judging itself outmatched, the squad fails on the first frame and sends one UnitsReleased
    // message carrying exactly its units, in their original order.
    game.frame();
    EXPECT_EQ(game.status_of(1), "Failure");
    const std::vector<vorn::Message> released = game.sent_with_id(vorn::UnitsReleased);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].get_as<MyUnitGroup>("units").units, units.units);
    EXPECT_TRUE(game.logged("ATTACK: outmatched, 2 units back home"));
}

TEST(AttackBehaviourTest, ASquadThatOutweighsWhatItSeesFightsOn) {
    BehaviourGame game(40, 40);
    MyUnitGroup units = squad(game, 4);
    // Four zealots against two dragoons is not judged outmatched, so the behaviour keeps running
    // and releases no units.
    game.unit(game.them(), Types::Protoss_Dragoon, 9, 3);
    game.unit(game.them(), Types::Protoss_Dragoon, 9, 4);
    game.start(new AttackBehaviour(units, tile_centre(30, 30)), 1);

    game.frame();
    EXPECT_EQ(game.status_of(1), "");
    EXPECT_TRUE(game.sent_with_id(vorn::UnitsReleased).empty());
}

TEST(AttackBehaviourTest, NameCountsUnitsAndTargets) {
    BehaviourGame game(40, 40);
    AttackBehaviour attack(squad(game, 3), tile_centre(30, 30));
    // The name reads "Attack: [units, targets]". After name() is called, label matches it.
    EXPECT_EQ(attack.name(), "Attack: [3, 0]");
    attack.targets.add(game.unit(game.them(), Types::Terran_Marine, 30, 30));
    EXPECT_EQ(attack.name(), "Attack: [3, 1]");
    EXPECT_EQ(attack.label, "Attack: [3, 1]");
}

TEST(AttackBehaviourTest, DrawsItsTargetsAndUnitsWhileSelected) {
    BehaviourGame game(40, 40);
    MyUnitGroup units = squad(game, 2);
    Unit* first = game.unit(game.them(), Types::Terran_Supply_Depot, 8, 3);
    auto* attack = new AttackBehaviour(units, tile_centre(30, 30));
    game.start(attack, 1);
    // Selecting any unit of the squad turns drawing on, with one green line to the first target
    // followed by two green circles.
    game.game().select({units.at(1)});
    game.frame();

    ASSERT_EQ(attack->targets.size(), 1u);
    std::vector<sim::DrawCall::Kind> kinds;
    for (const sim::DrawCall& call : game.game().draw_calls()) {
        kinds.push_back(call.kind);
        EXPECT_EQ(call.color, BWAPI::Colors::Green);
    }
    EXPECT_EQ(kinds, (std::vector<sim::DrawCall::Kind>{sim::DrawCall::LineMap, sim::DrawCall::CircleMap,
                                                       sim::DrawCall::CircleMap}));
    const sim::DrawCall& line = game.game().draw_calls().front();
    EXPECT_EQ(Position(line.x2, line.y2), first->getPosition());
    EXPECT_EQ(game.game().draw_calls()[1].x2, 25);

    // With nothing selected, the next frame draws nothing.
    game.game().select({});
    game.frame();
    EXPECT_TRUE(game.game().draw_calls().empty());
}
