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

MyUnitGroup squad(BehaviourGame& game, int count) {
    MyUnitGroup units;
    for (int i = 0; i < count; ++i) {
        units.add(game.unit(game.me(), Types::Protoss_Zealot, 3, 3 + i));
    }
    return units;
}

bool dead(const Unit* unit) {
    return unit->getHitPoints() < 1;
}

// The centre of a start location's depot site.
Position depot_centre(int tile_x, int tile_y) {
    return Position(tile_x * 32 + 64, tile_y * 32 + 48);
}

// Lets an own probe see the unit for one frame: the enemy search remembers it.
void glimpse(BehaviourGame& game, const Unit* seen) {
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
    EXPECT_EQ(attack->targets.units, (std::vector<Unit*>{near_enemy})) << "the first update scans";
    EXPECT_FALSE(attack->en_route);
    ASSERT_TRUE(game.play_until([&] { return dead(near_enemy); }, 2000));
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
    EXPECT_LE(std::count_if(commands.begin(), commands.end(),
                            [&](const sim::Command& c) { return c.unit == zealot->getID(); }),
              2)
        << "sent, and once more from where it stopped";
    EXPECT_EQ(game.status_of(1), "Success") << "as near as it gets";
}

TEST(AttackBehaviourTest, FailsWhenNoUnitIsLeft) {
    BehaviourGame game(40, 40);
    MyUnitGroup units = squad(game, 2);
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

TEST(AttackBehaviourTest, TargetsComeCheapAndCloseFirst) {
    BehaviourGame game(40, 40);
    Unit* zealot = game.game().spawn(game.me(), Types::Protoss_Zealot, Position(100, 300));
    Unit* scv = game.game().spawn(game.them(), Types::Terran_SCV, Position(300, 300));         // 50 + 100
    Unit* marine = game.game().spawn(game.them(), Types::Terran_Marine, Position(200, 300));   // 50 + 50
    Unit* firebat = game.game().spawn(game.them(), Types::Terran_Firebat, Position(140, 300)); // 81.25 + 20
    Unit* beyond_sight = game.game().spawn(game.them(), Types::Terran_Marine, Position(100, 300 + 300));
    AttackBehaviour attack(MyUnitGroup(zealot), Position(600, 600));

    EXPECT_FLOAT_EQ(attack.target_score(marine), 100.0f);
    EXPECT_FLOAT_EQ(attack.target_score(firebat), 101.25f);
    EXPECT_FLOAT_EQ(attack.target_score(scv), 150.0f);
    MyUnitGroup ordered = attack.select_targets();
    EXPECT_EQ(ordered.units, (std::vector<Unit*>{marine, firebat, scv}));
    EXPECT_FALSE(ordered.contains(beyond_sight));
}

TEST(AttackBehaviourTest, NameCountsUnitsAndTargets) {
    BehaviourGame game(40, 40);
    AttackBehaviour attack(squad(game, 3), tile_centre(30, 30));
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

    game.game().select({});
    game.frame();
    EXPECT_TRUE(game.game().draw_calls().empty());
}
