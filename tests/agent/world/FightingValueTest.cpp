/*
 * Tests the fighting-value formulas against hand-computed unit stats. A unit's value is the square
 * root of its hit points plus shields, times the damage of one attack round divided by its
 * cooldown. The damage against a given target first takes off armour per hit, then weighs the
 * damage type by the target's size.
 */
#include "world/FightingValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using vorn::fighting_value;
namespace Types = BWAPI::UnitTypes;

namespace {

TEST(FightingValueTest, WeighsWhatAUnitTakesAgainstWhatItDeals) {
    // Zealot: 160 hit points and shields, two blades of 8 every 22 frames.
    EXPECT_NEAR(fighting_value(Types::Protoss_Zealot), std::sqrt(160.0 * 16.0 / 22.0), 1e-9);
    // 180 = 100 hit points + 80 shields, and 20 damage every 30 frames.
    EXPECT_NEAR(fighting_value(Types::Protoss_Dragoon), std::sqrt(180.0 * 20.0 / 30.0), 1e-9);
    EXPECT_GT(fighting_value(Types::Protoss_Reaver), 0.0) << "through its scarabs";
    EXPECT_EQ(fighting_value(Types::Protoss_High_Templar), 0.0) << "no weapon";
    EXPECT_EQ(fighting_value(Types::Protoss_Pylon), 0.0);
    EXPECT_TRUE(vorn::is_fighter(Types::Protoss_Photon_Cannon)) << "a building that fights";
    EXPECT_FALSE(vorn::is_fighter(Types::Protoss_Probe)) << "armed, but a worker";
    EXPECT_FALSE(vorn::is_fighter(Types::Protoss_Observer));
}

TEST(FightingValueTest, DamageTakesArmourAndTheDamageTypesShareForTheTargetsSize) {
    // A Zealot's two blades of 8 on a Dragoon's armour of 1, every 22 frames.
    EXPECT_NEAR(vorn::damage_a_frame_against(Types::Protoss_Zealot, Types::Protoss_Dragoon), 14.0 / 22.0,
                1e-9);
    // A Dragoon's explosive 20 less 1 on a small Zealot: whole on its 60 shields, half on its 100
    // hit points.
    EXPECT_NEAR(vorn::damage_a_frame_against(Types::Protoss_Dragoon, Types::Protoss_Zealot),
                19.0 * (60.0 / 160.0 + 100.0 / 160.0 * 0.5) / 30.0, 1e-9);
    // Against a large target, explosive damage counts in full: (20 − 1) / 30.
    EXPECT_NEAR(vorn::damage_a_frame_against(Types::Protoss_Dragoon, Types::Protoss_Dragoon), 19.0 / 30.0,
                1e-9)
        << "explosive is whole on a large unit";
    EXPECT_EQ(vorn::damage_a_frame_against(Types::Protoss_Zealot, Types::Protoss_Scout), 0.0)
        << "no air weapon";
    EXPECT_GT(vorn::damage_a_frame_against(Types::Protoss_Reaver, Types::Protoss_Zealot), 0.0);
}

// Zealots deal (8 − 1) × 2 = 14 a round to dragoons, while dragoons lose half their damage on the
// zealots' hit points, so zealots score higher.
TEST(FightingValueTest, ZealotsWeighMoreAgainstDragoonsThanDragoonsAgainstZealots) {
    const std::vector<BWAPI::UnitType> zealots(4, Types::Protoss_Zealot);
    const std::vector<BWAPI::UnitType> dragoons(4, Types::Protoss_Dragoon);
    EXPECT_GT(vorn::fighting_value_against(zealots, dragoons),
              vorn::fighting_value_against(dragoons, zealots));
    // Four dragoons against dragoons: 4 × sqrt(180 × 19 / 30), using the damage after armour in
    // place of the raw 20.
    EXPECT_NEAR(vorn::fighting_value_against(dragoons, dragoons), 4 * std::sqrt(180.0 * 19.0 / 30.0), 1e-9);
    EXPECT_NEAR(vorn::fighting_value_against(zealots, {}), 4 * fighting_value(Types::Protoss_Zealot), 1e-9)
        << "against nothing known, the plain value";
}

} // namespace
