#include <gtest/gtest.h>

#include <BWTA.h>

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

const Position left_location = tile_centre(14, 14);
const Position right_location = tile_centre(40, 10);

} // namespace

TEST(AttackBehaviourTest, ClearsTheTargetsOfARegionThenMovesOnToAScoutedLocationInAnother) {
    for (bool analysed : {true, false}) {
        SCOPED_TRACE(analysed ? "analysed terrain" : "analysis not finished: no position has a region");
        BehaviourGame game(testsupport::two_rooms_map());
        if (analysed) {
            BWTA::analyze();
            ASSERT_NE(BWTA::getRegion(left_location), BWTA::getRegion(right_location));
        }
        game.world().scout_locations = {left_location, right_location};
        Unit* near_enemy = game.unit(game.them(), Types::Terran_Marine, 7, 4);
        Unit* far_enemy = game.unit(game.them(), Types::Terran_Marine, 41, 11);
        auto* attack = new AttackBehaviour(squad(game, 4), left_location);
        game.start(attack, 1);

        game.frame();
        EXPECT_EQ(attack->targets.units, (std::vector<Unit*>{near_enemy})) << "the first update scans";
        EXPECT_FALSE(attack->en_route);

        ASSERT_TRUE(game.play_until([&] { return dead(near_enemy); }, 2000));
        ASSERT_TRUE(game.play_until([&] { return attack->target == right_location; }, 200));
        EXPECT_TRUE(game.logged("ATTACK: Changing region"));
        EXPECT_TRUE(game.play_until([&] { return dead(far_enemy); }, 3000))
            << "the squad fought in the next region";
        EXPECT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 3000));
        EXPECT_EQ(game.status_of(1), "Success");
        EXPECT_TRUE(game.printed("END attack behaviour"));
    }
}

TEST(AttackBehaviourTest, StaysInTheRegionWhenEveryScoutedLocationLiesInIt) {
    BehaviourGame game(testsupport::two_rooms_map());
    BWTA::analyze();
    const Position target = tile_centre(16, 16);
    game.world().scout_locations = {left_location, tile_centre(5, 16)};
    // The squad focuses the marine first, so some zealots leave their attack-move for it and
    // stand idle where the fight ends.
    Unit* marine = game.unit(game.them(), Types::Terran_Marine, 7, 2);
    Unit* firebat = game.unit(game.them(), Types::Terran_Firebat, 7, 7);
    auto* attack = new AttackBehaviour(squad(game, 3), target);
    game.start(attack, 1);

    ASSERT_TRUE(game.play_until([&] { return dead(marine) && dead(firebat); }, 2000));
    game.frame();
    EXPECT_TRUE(game.logged("ATTACK: Changing region"));
    EXPECT_EQ(attack->target, target);
    // After the fight the squad goes on to its position and ends there.
    ASSERT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 3000));
    EXPECT_EQ(game.status_of(1), "Success");
}

TEST(AttackBehaviourTest, AnAttackThatMeetsNoEnemyEndsAtItsTarget) {
    BehaviourGame game(40, 40);
    game.world().scout_locations = {tile_centre(30, 5), tile_centre(5, 30)};
    const Position target = tile_centre(30, 30);
    MyUnitGroup units = squad(game, 2);
    game.start(new AttackBehaviour(units, target), 1);

    ASSERT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 3000));
    EXPECT_EQ(game.status_of(1), "Success");
    for (const Unit* unit : units.units) {
        EXPECT_LE(unit->getDistance(target), 150);
    }
    EXPECT_FALSE(game.logged("ATTACK: Changing region")) << "en route the whole time";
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
