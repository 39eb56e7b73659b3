/*
 * Tests the reactive layer's home defence. When enemy fighters are at a base, the layer adds a
 * DefendBehaviour to its top level and fills it first from units at home, then from a running
 * attack, nearest to home first. Field places the agent's Nexus at the west end and runs the
 * analysis. It then puts a started six-Zealot attack with id 7 straight into the top level,
 * without a spawn message.
 */
#include <gtest/gtest.h>

#include <BWTA.h>

#include <memory>
#include <utility>
#include <vector>

#include "ReactiveGame.h"
#include "behaviours/AttackBehaviour.h"
#include "behaviours/DefendBehaviour.h"

using BWAPI::Unit;
using testsupport::tile_centre;
using vorn::AttackBehaviour;
using vorn::DefendBehaviour;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// Returns the first DefendBehaviour among the top-level children, or null when the layer has made
// none.
DefendBehaviour* defence_of(reactivetest::ReactiveGame& game) {
    for (const auto& child : game.top_level()) {
        if (auto* defence = dynamic_cast<DefendBehaviour*>(child.get())) {
            return defence;
        }
    }
    return nullptr;
}

// A long open field: the own Nexus at its west end, an attack of six Zealots on its way east,
// one Zealot at home.
struct Field {
    reactivetest::ReactiveGame game{100, 20};
    Unit* home_zealot;
    MyUnitGroup squad;
    AttackBehaviour* attack;

    Field() {
        game.game.building(game.game.me(), Types::Protoss_Nexus, 2, 8);
        BWTA::analyze(); // the ground around the main
        home_zealot = game.game.unit(game.game.me(), Types::Protoss_Zealot, 10, 9);
        // The squad is added from x = 45 down to 40, so index 0 is the Zealot farthest from home
        // and index 5 the nearest.
        for (int x = 45; x >= 40; --x) {
            squad.add(game.game.unit(game.game.me(), Types::Protoss_Zealot, x, 9));
        }
        auto owned = std::make_unique<AttackBehaviour>(squad, tile_centre(95, 9));
        attack = owned.get();
        attack->id = 7;
        // on_start is called by hand because the attack is placed directly rather than spawned
        // through a message.
        attack->on_start();
        game.top_level().push_back(std::move(owned));
    }
};

TEST(HomeDefenceTest, TheArmyAtHomeAnswersASmallRaidAlone) {
    Field field;
    // A lone Marine near the Nexus: the single home Zealot answers it, and the attack keeps all
    // six.
    field.game.game.unit(field.game.game.them(), Types::Terran_Marine, 8, 12);
    field.game.frame();

    const DefendBehaviour* defence = defence_of(field.game);
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(defence->units.units, std::vector<Unit*>{field.home_zealot});
    EXPECT_EQ(field.attack->units.size(), 6u) << "the attack goes on";
}

TEST(HomeDefenceTest, AnAttackUnderWaySendsBackAsManyAsItTakesNearestFirst) {
    Field field;
    // 1.5 times a marine and three dragoons (55.3) take the home zealot and five of the squad
    // (10.8 each).
    field.game.game.unit(field.game.game.them(), Types::Terran_Marine, 8, 12);
    for (int y = 11; y <= 13; ++y) {
        field.game.game.unit(field.game.game.them(), Types::Protoss_Dragoon, 6, y);
    }
    field.game.frame();

    const DefendBehaviour* defence = defence_of(field.game);
    ASSERT_NE(defence, nullptr);
    std::vector<Unit*> expected{field.home_zealot};
    // Expected order: the home Zealot, then squad indices 5 down to 1, nearest first. Index 0 at x
    // = 45 stays with the attack.
    for (int i = 5; i >= 1; --i) {
        expected.push_back(field.squad.at(static_cast<unsigned>(i))); // x = 40 to 44
    }
    EXPECT_EQ(defence->units.units, expected);
    EXPECT_EQ(field.attack->units.units, std::vector<Unit*>{field.squad.at(0)}) << "the farthest attacks on";
    // The count of 4 is the Marine plus three Dragoons; the 6 is the home Zealot plus five from
    // the squad.
    EXPECT_TRUE(field.game.game.logged("DEFEND: 4 enemy fighters attack a base, 6 units called"));
}

TEST(HomeDefenceTest, NothingIsCalledWhileNoEnemyIsAtABase) {
    Field field;
    // A Dragoon at tile 60 is far from the Nexus at tile 2, so over twenty frames no defence is
    // spawned.
    field.game.game.unit(field.game.game.them(), Types::Protoss_Dragoon, 60, 9); // in the squad's way
    for (int i = 0; i < 20; ++i) {
        field.game.frame();
    }
    EXPECT_EQ(defence_of(field.game), nullptr);
}

} // namespace
