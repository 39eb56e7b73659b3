/*
 * Tests that EnemyForces remembers enemy fighters across observations, and drops one only when
 * told it is destroyed. Its strength is the sum of `fighting_value` over the units it remembers.
 */
#include "world/EnemyForces.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/TinyGame.h"
#include "world/FightingValue.h"

using BWAPI::Position;
using vorn::EnemyForces;
using vorn::fighting_value;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// Of the four units observed, the SCV and the supply depot are not fighters, so two remain.
TEST(EnemyForcesTest, RemembersTheFightersSeenUntilTheyAreDestroyed) {
    testsupport::TinyGame tiny(40, 40);
    BWAPI::Unit* dragoon = tiny.game.spawn(tiny.them(), Types::Protoss_Dragoon, Position(100, 100));
    BWAPI::Unit* zealot = tiny.game.spawn(tiny.them(), Types::Protoss_Zealot, Position(900, 900));
    MyUnitGroup seen(dragoon);
    seen.add(zealot);
    seen.add(tiny.game.spawn(tiny.them(), Types::Terran_SCV, Position(120, 100)));
    seen.add(tiny.building(tiny.them(), Types::Terran_Supply_Depot, 10, 10));
    EnemyForces forces;

    forces.observe(seen, 100);
    ASSERT_EQ(forces.size(), 2u) << "workers and buildings that do not fight are no army";
    EXPECT_NEAR(forces.strength(),
                fighting_value(Types::Protoss_Dragoon) + fighting_value(Types::Protoss_Zealot), 1e-9);
    // The dragoon at (100, 100) is 20 pixels from (100, 120), inside radius 64. The zealot at
    // (900, 900) is far outside it.
    EXPECT_NEAR(forces.strength_near(Position(100, 120), 64), fighting_value(Types::Protoss_Dragoon), 1e-9);

    // An empty observation at frame 200 keeps both entries, and the dragoon's last-seen frame
    // stays at 100.
    forces.observe(MyUnitGroup(), 200);
    EXPECT_EQ(forces.size(), 2u) << "out of sight is not gone";
    EXPECT_EQ(forces.known().at(dragoon->getID()).frame, 100);

    forces.destroyed(zealot);
    EXPECT_EQ(forces.size(), 1u);
    EXPECT_NEAR(forces.strength(), fighting_value(Types::Protoss_Dragoon), 1e-9);
    // A null unit is ignored and the count stays 1.
    forces.destroyed(nullptr);
    EXPECT_EQ(forces.size(), 1u);
}

} // namespace
