/*
 * Checks production in sim::SimGame. Training pays minerals and supply when the order is accepted,
 * queues at most five units and yields each unit at the producer with a Create event. Orders
 * lacking money, supply, a required building or a finished producer are refused. Upgrades charge
 * at once, occupy the building and raise the player's level only when their time runs out, and
 * three further tests cover Leg Enhancements, Archon Warp and Reaver scarabs. Tests with default
 * options work from the start Nexus, the others spawn what they need; set_resources fixes the
 * money and take_events drains the event queue.
 */
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;
using simtest::first_own;
using simtest::step_until;

TEST(ProductionTest, TrainingPaysAtOnceQueuesFiveAndMakesTheUnitAtItsStart) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Player* me = game.self();
    Unit* nexus = first_own(game, UnitTypes::Protoss_Nexus);
    // take_events empties the queue filled during game setup, so the later check sees only the
    // events of the next step.
    game.set_resources(me, 400, 0);
    game.take_events();

    ASSERT_TRUE(nexus->train(UnitTypes::Protoss_Probe));
    int accepted = game.getFrameCount();
    EXPECT_TRUE(nexus->isTraining()); // in the same frame
    // 400 - 50 = 350; supply is counted in BWAPI's doubled units, so a probe adds 2.
    EXPECT_EQ(me->minerals(), 350);
    EXPECT_EQ(me->supplyUsed(), 10);
    EXPECT_EQ(nexus->getTrainingQueue().size(), 1u);
    EXPECT_EQ(nexus->getRemainingTrainTime(), UnitTypes::Protoss_Probe.buildTime());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(nexus->train(UnitTypes::Protoss_Probe));
    }
    EXPECT_FALSE(nexus->train(UnitTypes::Protoss_Probe)); // the queue holds five
    // After four more probes: 350 - 4 * 50 = 150 minerals and 10 + 4 * 2 = 18 supply.
    EXPECT_EQ(me->minerals(), 150);
    EXPECT_EQ(me->supplyUsed(), 18);
    EXPECT_FALSE(nexus->train(UnitTypes::Protoss_Zealot)); // not a Nexus's unit

    game.step();
    auto events = game.take_events();
    // Only the head of the queue produces, so one step yields a single Create.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, sim::EventKind::Create);
    Unit* probe = events[0].unit;
    EXPECT_EQ(probe->getType(), UnitTypes::Protoss_Probe);
    // The new probe exists from the first step but stays incomplete until its build time is over.
    EXPECT_FALSE(probe->isCompleted());
    EXPECT_EQ(probe->getPlayer(), me);
    EXPECT_EQ(probe->getPosition(), nexus->getPosition());
    EXPECT_EQ(me->supplyUsed(), 18); // paid at acceptance, not again

    step_until(game, [&] { return probe->isCompleted(); });
    // Completion lands exactly buildTime frames after the frame of acceptance, so the step that
    // created the probe counts toward its time.
    EXPECT_EQ(game.getFrameCount() - accepted, UnitTypes::Protoss_Probe.buildTime());
    // On completion the probe is placed out from the Nexus, more than 40 pixels below its centre,
    // and the queue drops to four.
    EXPECT_GT(probe->getPosition().y(), nexus->getPosition().y() + 40); // out below the Nexus
    EXPECT_EQ(nexus->getTrainingQueue().size(), 4u);
    EXPECT_TRUE(probe->isIdle());
}

TEST(ProductionTest, TrainingIsRefusedWithoutSupplyMoneyOrRequirements) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Player* me = game.self();
    Unit* nexus = first_own(game, UnitTypes::Protoss_Nexus);
    // 49 is one mineral short of a probe's 50.
    game.set_resources(me, 49, 0);
    EXPECT_FALSE(nexus->train(UnitTypes::Protoss_Probe));
    game.set_resources(me, 1000, 1000);
    for (int i = 0; i < 3; ++i) {
        // Each zealot adds 4 supply: 8 + 3 * 4 = 20, past the 18 available.
        game.spawn(me, UnitTypes::Protoss_Zealot, Position(600, 600));
    }
    EXPECT_EQ(me->supplyUsed(), 20);
    EXPECT_FALSE(nexus->train(UnitTypes::Protoss_Probe)); // 20 + 2 > 18
    EXPECT_FALSE(nexus->isTraining());
    // A refused order spends nothing.
    EXPECT_EQ(me->minerals(), 1000);

    Unit* gateway = game.spawn_building(me, UnitTypes::Protoss_Gateway, TilePosition(20, 10));
    game.spawn_building(me, UnitTypes::Protoss_Pylon, TilePosition(20, 16));
    EXPECT_TRUE(gateway->train(UnitTypes::Protoss_Zealot));
    EXPECT_FALSE(gateway->train(UnitTypes::Protoss_Dragoon)); // no Cybernetics Core
    // The last argument false spawns the Gateway unfinished, and an unfinished building trains
    // nothing.
    Unit* unfinished = game.spawn_building(me, UnitTypes::Protoss_Gateway, TilePosition(26, 10), false);
    EXPECT_FALSE(unfinished->train(UnitTypes::Protoss_Zealot));
}

TEST(ProductionTest, AnUpgradeRunsForItsTimeAndRaisesTheLevel) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Player* me = game.getPlayer(0);
    Unit* forge = game.spawn_building(me, UnitTypes::Protoss_Forge, TilePosition(4, 4));
    UpgradeType weapons = UpgradeTypes::Protoss_Ground_Weapons;
    game.set_resources(me, 1000, 1000);
    // Singularity Charge is not researched at a Forge, so the order is refused without charging
    // anything.
    EXPECT_FALSE(forge->upgrade(UpgradeTypes::Singularity_Charge)); // not a Forge upgrade
    ASSERT_TRUE(forge->upgrade(weapons));
    EXPECT_EQ(me->minerals(), 1000 - weapons.mineralPrice(1));
    EXPECT_EQ(me->gas(), 1000 - weapons.gasPrice(1));
    EXPECT_TRUE(forge->isUpgrading());
    EXPECT_TRUE(me->isUpgrading(weapons));
    // The level stays 0 while the upgrade runs.
    EXPECT_EQ(forge->getRemainingUpgradeTime(), weapons.upgradeTime(1));
    EXPECT_EQ(me->getUpgradeLevel(weapons), 0);
    EXPECT_FALSE(forge->upgrade(UpgradeTypes::Protoss_Ground_Armor)); // busy
    Unit* second = game.spawn_building(me, UnitTypes::Protoss_Forge, TilePosition(10, 4));
    // An upgrade in progress blocks the same upgrade at every other building of the player.
    EXPECT_FALSE(second->upgrade(weapons)); // already under way

    step_until(game, [&] { return !forge->isUpgrading(); });
    // Accepted at frame 0, the upgrade ends exactly at frame upgradeTime(1).
    EXPECT_EQ(game.getFrameCount(), weapons.upgradeTime(1));
    EXPECT_EQ(me->getUpgradeLevel(weapons), 1);
    EXPECT_FALSE(me->isUpgrading(weapons));
    EXPECT_EQ(forge->getRemainingUpgradeTime(), 0);
    EXPECT_TRUE(forge->isIdle());
    // Level 2 needs a Templar Archives (when the table says so) and costs more.
    if (weapons.whatsRequired(2) != UnitTypes::None) {
        EXPECT_FALSE(forge->upgrade(weapons));
        game.spawn_building(me, weapons.whatsRequired(2), TilePosition(4, 12));
    }
    int minerals = me->minerals();
    ASSERT_TRUE(forge->upgrade(weapons));
    // Level 2 charges mineralPrice(2).
    EXPECT_EQ(me->minerals(), minerals - weapons.mineralPrice(2));
}

TEST(ProductionTest, LegEnhancementsMakeZealotsFaster) {
    sim::SimGame game(testsupport::open_map(40, 10, {}), simtest::two_protoss(), testsupport::bare_options());
    Player* me = game.getPlayer(0);
    Unit* zealot = game.spawn(me, UnitTypes::Protoss_Zealot, Position(50, 100));
    // A 1000-pixel walk to the right is timed before the upgrade, and the walk back after it.
    ASSERT_TRUE(zealot->move(Position(1050, 100)));
    int slow = step_until(game, [&] { return zealot->isIdle(); });
    Unit* citadel = game.spawn_building(me, UnitTypes::Protoss_Citadel_of_Adun, TilePosition(2, 6));
    game.set_resources(me, 1000, 1000);
    ASSERT_TRUE(citadel->upgrade(UpgradeTypes::Leg_Enhancements));
    step_until(game, [&] { return !citadel->isUpgrading(); });
    ASSERT_TRUE(zealot->move(Position(50, 100)));
    int fast = step_until(game, [&] { return zealot->isIdle(); });
    // The upgraded walk must take under three quarters as many frames: if slow were 400, fast
    // would have to be below 300.
    EXPECT_LT(fast, slow * 3 / 4);
}

TEST(ProductionTest, TwoHighTemplarsWalkTogetherAndMergeIntoAnArchon) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Player* me = game.getPlayer(0);
    game.set_acting_player(me);
    Unit* first = game.spawn(me, UnitTypes::Protoss_High_Templar, Position(100, 100));
    Unit* second = game.spawn(me, UnitTypes::Protoss_High_Templar, Position(300, 180));
    Unit* zealot = game.spawn(me, UnitTypes::Protoss_Zealot, Position(200, 300));
    // Two templars and a zealot at 4 supply each make 12.
    EXPECT_EQ(me->supplyUsed(), 12);
    game.take_events();
    // Archon Warp needs a second High Templar other than the caster; Psionic Storm on the partner
    // is refused too.
    EXPECT_FALSE(first->useTech(TechTypes::Archon_Warp, zealot));
    EXPECT_FALSE(first->useTech(TechTypes::Archon_Warp, first));
    EXPECT_FALSE(first->useTech(TechTypes::Psionic_Storm, second));
    ASSERT_TRUE(first->useTech(TechTypes::Archon_Warp, second));
    // Once the order is accepted, both templars walk, and the partner is the caster's order
    // target.
    EXPECT_TRUE(first->isMoving());
    EXPECT_TRUE(second->isMoving());
    EXPECT_EQ(first->getOrderTarget(), second);

    std::vector<sim::UnitEvent> events;
    // Collects events until the first frame that yields any, so the checks below see the events of
    // that one frame.
    step_until(game, [&] {
        for (const auto& e : game.take_events()) {
            events.push_back(e);
        }
        return !events.empty();
    });
    ASSERT_EQ(events.size(), 2u);
    // The caster is the one that morphs into the Archon; its partner is destroyed and left with 0
    // hit points.
    EXPECT_EQ(events[0].kind, sim::EventKind::Morph);
    EXPECT_EQ(events[0].unit, first);
    EXPECT_EQ(first->getType(), UnitTypes::Protoss_Archon);
    EXPECT_EQ(events[1].kind, sim::EventKind::Destroy);
    EXPECT_EQ(events[1].unit, second);
    EXPECT_EQ(second->getHitPoints(), 0);
    // The Archon's 8 supply replaces the two templars' 4 + 4.
    EXPECT_EQ(me->supplyUsed(), 12); // 4 + 4 became 8
    // The Archon is incomplete at first and is idle once it completes.
    step_until(game, [&] { return first->isCompleted(); });
    EXPECT_TRUE(first->isIdle());
}

TEST(ProductionTest, AReaverHoldsFiveScarabsOrTenWithReaverCapacity) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Player* me = game.getPlayer(0);
    game.set_acting_player(me);
    game.set_resources(me, 1000, 1000);
    Unit* reaver = game.spawn(me, UnitTypes::Protoss_Reaver, Position(200, 200));
    EXPECT_EQ(reaver->getScarabCount(), 0);
    for (int i = 0; i < 5; ++i) {
        // Five scarabs are accepted, each paid at once; the sixth is refused.
        ASSERT_TRUE(reaver->train(UnitTypes::Protoss_Scarab));
    }
    EXPECT_FALSE(reaver->train(UnitTypes::Protoss_Scarab));
    EXPECT_EQ(me->minerals(), 1000 - 5 * UnitTypes::Protoss_Scarab.mineralPrice());
    step_until(game, [&] { return !reaver->isTraining(); });
    EXPECT_EQ(reaver->getScarabCount(), 5);
    // The scarabs are built one after another from frame 0, so all five finish at 5 * buildTime.
    EXPECT_EQ(game.getFrameCount(), 5 * UnitTypes::Protoss_Scarab.buildTime());
    // A full Reaver refuses more scarabs.
    EXPECT_FALSE(reaver->train(UnitTypes::Protoss_Scarab));

    Unit* bay = game.spawn_building(me, UnitTypes::Protoss_Robotics_Support_Bay, TilePosition(10, 10));
    ASSERT_TRUE(bay->upgrade(UpgradeTypes::Reaver_Capacity));
    step_until(game, [&] { return !bay->isUpgrading(); });
    // After Reaver Capacity, the same Reaver takes a sixth.
    EXPECT_TRUE(reaver->train(UnitTypes::Protoss_Scarab));
    step_until(game, [&] { return !reaver->isTraining(); });
    EXPECT_EQ(reaver->getScarabCount(), 6);

    // Each shot uses one scarab.
    Unit* target = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Dragoon, Position(300, 200));
    // The Dragoon stands 100 pixels away, and the wait for a shot is capped at 200 frames.
    ASSERT_TRUE(reaver->attack(target));
    step_until(
        game, [&] { return reaver->getScarabCount() < 6; }, 200);
    // Firing lowers the count from 6 to 5, and the Reaver keeps attacking.
    EXPECT_EQ(reaver->getScarabCount(), 5);
    EXPECT_TRUE(reaver->isAttacking());
}

} // namespace
