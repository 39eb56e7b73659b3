/*
 * Tests of BuildingPool, which keeps the own buildings apart by state and chooses which building
 * should produce or upgrade. add_building puts completed buildings in completed and the others in
 * incomplete. Foreign units, non-buildings and repeats are left out. update moves finished
 * buildings from incomplete to completed. choose_producer picks the building whose training queue
 * ends first, and choose_upgrader the one that is free first. Both skip dead buildings and return
 * an empty group when none is left.
 */
#include "executive/BuildingPool.h"

#include <gtest/gtest.h>

#include "support/TinyGame.h"

using namespace vorn;
using BWAPI::Unit;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

struct Buildings : ::testing::Test {
    testsupport::TinyGame tiny{64, 64};
    BuildingPool pool;

    // The own Nexus and the stock of 2000 minerals and 2000 gas let the train and upgrade calls
    // below succeed.
    Buildings() {
        tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 2, 2);
        tiny.game.set_resources(tiny.me(), 2000, 2000);
    }
};

TEST_F(Buildings, KeepsOnlyTheOwnBuildingsByState) {
    Unit* done = tiny.building(tiny.me(), UnitTypes::Protoss_Gateway, 10, 2);
    Unit* rising = tiny.building(tiny.me(), UnitTypes::Protoss_Forge, 20, 2, false);
    Unit* foreign = tiny.building(tiny.them(), UnitTypes::Protoss_Gateway, 40, 40);
    Unit* probe = tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Probe, 30, 30);
    // done is passed twice, yet it must appear only once; the enemy Gateway and the Probe must not
    // appear at all.
    for (Unit* unit : {done, rising, foreign, probe, done}) {
        pool.add_building(unit);
    }
    EXPECT_EQ(pool.completed.units, std::vector<Unit*>{done});
    EXPECT_EQ(pool.incomplete.units, std::vector<Unit*>{rising});

    pool.update();
    EXPECT_EQ(pool.incomplete.units, std::vector<Unit*>{rising}) << "still under construction";
    Unit* finished = tiny.building(tiny.me(), UnitTypes::Protoss_Pylon, 30, 2);
    // The finished Pylon is put in incomplete by hand, so only update can move it; it lands after
    // done in completed.
    pool.incomplete.add(finished);
    pool.update();
    EXPECT_EQ(pool.incomplete.units, std::vector<Unit*>{rising});
    EXPECT_EQ(pool.completed.units, (std::vector<Unit*>{done, finished}));
}

TEST_F(Buildings, ChoosesTheProducerWhoseQueueEndsFirst) {
    EXPECT_EQ(pool.choose_producer(UnitTypes::Protoss_Zealot).size(), 0u);
    Unit* first = tiny.building(tiny.me(), UnitTypes::Protoss_Gateway, 10, 2);
    Unit* second = tiny.building(tiny.me(), UnitTypes::Protoss_Gateway, 20, 2);
    pool.add_building(first);
    pool.add_building(second);
    // Both queues are empty, so the tie goes to the Gateway added first.
    EXPECT_EQ(pool.choose_producer(UnitTypes::Protoss_Zealot).units, std::vector<Unit*>{first})
        << "tie: the first";

    ASSERT_TRUE(first->train(UnitTypes::Protoss_Zealot));
    // A step is needed before the training queue shows the Zealot.
    tiny.game.step();
    ASSERT_EQ(first->getTrainingQueue().size(), 1u);
    // With one Zealot queued, the expected time is the remaining train time plus one Zealot build
    // time.
    EXPECT_EQ(queued_train_time(first),
              first->getRemainingTrainTime() + UnitTypes::Protoss_Zealot.buildTime());
    EXPECT_EQ(queued_train_time(second), 0);
    EXPECT_EQ(pool.choose_producer(UnitTypes::Protoss_Zealot).units, std::vector<Unit*>{second});

    tiny.game.kill(second);
    EXPECT_EQ(pool.choose_producer(UnitTypes::Protoss_Zealot).units, std::vector<Unit*>{first})
        << "dead ones skipped";
    tiny.game.kill(first);
    // With both Gateways dead, the group is empty instead of holding a dead building.
    EXPECT_EQ(pool.choose_producer(UnitTypes::Protoss_Zealot).size(), 0u);
}

TEST_F(Buildings, ChoosesTheUpgraderThatIsFreeFirst) {
    const BWAPI::UpgradeType weapons = BWAPI::UpgradeTypes::Protoss_Ground_Weapons;
    EXPECT_EQ(pool.choose_upgrader(weapons).size(), 0u);
    Unit* first = tiny.building(tiny.me(), UnitTypes::Protoss_Forge, 10, 2);
    Unit* second = tiny.building(tiny.me(), UnitTypes::Protoss_Forge, 20, 2);
    pool.add_building(first);
    pool.add_building(second);
    EXPECT_EQ(pool.choose_upgrader(weapons).units, std::vector<Unit*>{first});

    ASSERT_TRUE(first->upgrade(weapons));
    tiny.game.step();
    ASSERT_GT(first->getRemainingUpgradeTime(), 0);
    // The first Forge is busy, so the idle second one wins.
    EXPECT_EQ(pool.choose_upgrader(weapons).units, std::vector<Unit*>{second});
    tiny.game.kill(second);
    // Once the second Forge is dead, the busy first one is chosen again, as it is the only live
    // choice.
    EXPECT_EQ(pool.choose_upgrader(weapons).units, std::vector<Unit*>{first});
}

} // namespace
