/*
 * Checks which enemies count as threats to the bases and how DefendBehaviour answers them. Units
 * are placed on a 60 by 40 map, frames are played, and threats_to_bases() or the behaviour's
 * orders, threats and messages are compared with what is expected. DefendBehaviour attack-moves
 * onto the threats, keeps its units for a while after the last one dies, and hands them all back
 * in a single UnitsReleased message within calm_enough frames plus a margin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "behaviours/DefendBehaviour.h"
#include "support/BehaviourGame.h"
#include "world/BaseThreats.h"

using BWAPI::Unit;
using testsupport::BehaviourGame;
using testsupport::tile_centre;
using vorn::DefendBehaviour;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// A unit counts as dead once its hit points drop below 1.
bool dead(const Unit* unit) {
    return unit->getHitPoints() < 1;
}

TEST(BaseThreatsTest, EnemyFightersNearAnOwnBuildingAttackABase) {
    BehaviourGame game(60, 40);
    game.building(game.me(), Types::Protoss_Pylon, 30, 20);
    game.unit(game.me(), Types::Protoss_Probe, 40, 30); // sees what stands beyond the guard
    // Four tiles from the Pylon: the only unit expected in the result.
    Unit* marine = game.unit(game.them(), Types::Terran_Marine, 34, 20);
    // An enemy worker right beside the building, which is left out of the threats.
    game.unit(game.them(), Types::Terran_SCV, 32, 22);
    // Far from the Pylon but kept in sight by the probe, and still not counted.
    game.unit(game.them(), Types::Terran_Marine, 44, 30);
    game.frame();

    EXPECT_EQ(vorn::threats_to_bases().units, std::vector<Unit*>{marine})
        << "not the worker beside the Pylon, nor the marine beyond the guard";
}

TEST(DefendBehaviourTest, FightsTheEnemiesAtTheBasesThenHandsItsUnitsBack) {
    BehaviourGame game(60, 40);
    game.building(game.me(), Types::Protoss_Nexus, 30, 20);
    MyUnitGroup units(game.unit(game.me(), Types::Protoss_Zealot, 40, 30));
    units.add(game.unit(game.me(), Types::Protoss_Zealot, 41, 30));
    Unit* marine = game.unit(game.them(), Types::Terran_Marine, 36, 21);
    auto* defence = new DefendBehaviour(units);
    game.start(defence);

    game.frame();
    for (const Unit* unit : units.units) {
        EXPECT_EQ(unit->getTargetPosition(), marine->getPosition()) << "an attack-move onto the marine";
    }
    EXPECT_EQ(defence->name(), "Defend: [2, 1]");
    // After the marine dies, no units are released yet.
    ASSERT_TRUE(game.play_until([&] { return dead(marine); }, 600));
    EXPECT_TRUE(game.sent_with_id(vorn::UnitsReleased).empty()) << "the bases stay guarded a while";

    // The handover must come within calm_enough frames plus 20 of the kill; the root's children
    // empty out once the behaviour ends.
    ASSERT_TRUE(
        game.play_until([&] { return game.root.children.empty(); }, DefendBehaviour::calm_enough + 20));
    const std::vector<vorn::Message> released = game.sent_with_id(vorn::UnitsReleased);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].get_as<MyUnitGroup>("units").units, units.units);
    EXPECT_TRUE(game.logged("DEFEND: the bases are safe, 2 units handed back"));
}

TEST(DefendBehaviourTest, DoesNotChaseAnEnemyThatLeavesTheBases) {
    BehaviourGame game(60, 40);
    game.building(game.me(), Types::Protoss_Nexus, 30, 20);
    Unit* zealot = game.unit(game.me(), Types::Protoss_Zealot, 30, 25);
    Unit* far_marine = game.unit(game.them(), Types::Terran_Marine, 50, 35);
    game.unit(game.me(), Types::Protoss_Probe, 49, 35); // keeps it in sight
    auto* defence = new DefendBehaviour(MyUnitGroup(zealot));
    game.start(defence);

    // Forty frames with a marine in sight but far from the Nexus leave the threat list empty and
    // the zealot not sent at it.
    for (int i = 0; i < 40; ++i) {
        game.frame();
    }
    EXPECT_EQ(defence->threats.size(), 0u);
    EXPECT_NE(zealot->getTargetPosition(), far_marine->getPosition());
    EXPECT_FALSE(dead(far_marine));
}

} // namespace
