#include "world/FightingValue.h"

#include <gtest/gtest.h>

#include <cmath>

using vorn::fighting_value;
namespace Types = BWAPI::UnitTypes;

namespace {

TEST(FightingValueTest, WeighsWhatAUnitTakesAgainstWhatItDeals) {
    // Zealot: 160 hit points and shields, two blades of 8 every 22 frames.
    EXPECT_NEAR(fighting_value(Types::Protoss_Zealot), std::sqrt(160.0 * 16.0 / 22.0), 1e-9);
    EXPECT_NEAR(fighting_value(Types::Protoss_Dragoon), std::sqrt(180.0 * 20.0 / 30.0), 1e-9);
    EXPECT_GT(fighting_value(Types::Protoss_Reaver), 0.0) << "through its scarabs";
    EXPECT_EQ(fighting_value(Types::Protoss_High_Templar), 0.0) << "no weapon";
    EXPECT_EQ(fighting_value(Types::Protoss_Pylon), 0.0);
    EXPECT_TRUE(vorn::is_fighter(Types::Protoss_Photon_Cannon)) << "a building that fights";
    EXPECT_FALSE(vorn::is_fighter(Types::Protoss_Probe)) << "armed, but a worker";
    EXPECT_FALSE(vorn::is_fighter(Types::Protoss_Observer));
}

} // namespace
