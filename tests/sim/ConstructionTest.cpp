/*
 * Tests how buildings are placed and finished in the simulator. It covers Pylon power, payment on
 * placement, build time, refused orders, depot spacing from resources, the Assimilator as a morph
 * of a geyser, supply from Pylons, and how Terran and Zerg workers differ from the Protoss one.
 * Most tests give a build order and then call step_until with a predicate that drains
 * game.take_events() each frame. That predicate looks for a Create or Morph event. Events already
 * queued are drained first, so the predicate sees only what the order produced.
 */
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;
using simtest::first_own;
using simtest::step_until;

// Returns the first unit of `type` with a Create event in this batch, or nullptr. Each batch comes
// from one take_events() call, so a creation that was drained earlier is never seen here.
Unit* created(const std::vector<sim::UnitEvent>& events, UnitType type) {
    for (const auto& e : events) {
        if (e.kind == sim::EventKind::Create && e.unit->getType() == type) {
            return e.unit;
        }
    }
    return nullptr;
}

// The Gateway at tile (16,12) is refused until a completed Pylon at (16,9) powers that spot. A
// Pylon needs no power there.
TEST(ConstructionTest, GatewayNeedsPylonPowerIsPaidAtPlacementAndCompletesAfterItsBuildTime) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    game.set_resources(game.self(), 1000, 0);
    Unit* probe = first_own(game, UnitTypes::Protoss_Probe);
    TilePosition site(16, 12);
    EXPECT_FALSE(game.canBuildHere(probe, site, UnitTypes::Protoss_Gateway));
    EXPECT_FALSE(probe->build(site, UnitTypes::Protoss_Gateway));          // no power
    EXPECT_TRUE(game.canBuildHere(probe, site, UnitTypes::Protoss_Pylon)); // pylons need none

    // Passing false spawns the Pylon unfinished, which is the case the next check needs.
    Unit* unfinished = game.spawn_building(game.self(), UnitTypes::Protoss_Pylon, TilePosition(16, 9), false);
    EXPECT_FALSE(probe->build(site, UnitTypes::Protoss_Gateway)); // an unfinished pylon gives no power
    // The unfinished Pylon is killed so that the completed one can take the same tile.
    game.kill(unfinished);
    game.spawn_building(game.self(), UnitTypes::Protoss_Pylon, TilePosition(16, 9));
    // Drains the events from spawning the Pylon, so the loop below reacts only to the Gateway.
    game.take_events();
    ASSERT_TRUE(probe->build(site, UnitTypes::Protoss_Gateway));
    EXPECT_TRUE(probe->isMoving());
    EXPECT_EQ(game.self()->minerals(), 1000); // nothing paid until the worker arrives

    Unit* gateway = nullptr;
    // The predicate is checked after each stepped frame; the test treats a positive result as the
    // Gateway having appeared.
    int frames = step_until(game, [&] {
        gateway = created(game.take_events(), UnitTypes::Protoss_Gateway);
        return gateway != nullptr;
    });
    ASSERT_GT(frames, 0);
    // The frame of placement, so that the time to completion can be compared exactly with
    // buildTime().
    int placed = game.getFrameCount();
    EXPECT_EQ(game.self()->minerals(), 1000 - UnitTypes::Protoss_Gateway.mineralPrice());
    EXPECT_EQ(gateway->getPlayer(), game.self());
    EXPECT_EQ(gateway->getTilePosition(), site);
    EXPECT_TRUE(gateway->isBeingConstructed());
    EXPECT_FALSE(gateway->isCompleted());
    EXPECT_GE(gateway->getHitPoints(), 1);
    EXPECT_TRUE(probe->isIdle()); // a Protoss worker is free once the building is placed
    EXPECT_FALSE(game.isBuildable(16, 12, true));

    // The hit points at placement, so the test can check that they grow while the Gateway is
    // built.
    int hp_at_start = gateway->getHitPoints();
    step_until(game, [&] { return gateway->isCompleted(); });
    EXPECT_EQ(game.getFrameCount() - placed, UnitTypes::Protoss_Gateway.buildTime());
    EXPECT_FALSE(gateway->isBeingConstructed());
    EXPECT_GT(gateway->getHitPoints(), hp_at_start);
}

// Each refused order must leave the minerals, the probe's idle state and the command log as they
// were. An empty log shows that only accepted commands are recorded.
TEST(ConstructionTest, RefusalsLeaveEverythingAsItWas) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Unit* probe = first_own(game, UnitTypes::Protoss_Probe);
    Unit* nexus = first_own(game, UnitTypes::Protoss_Nexus);
    game.set_resources(game.self(), 1000, 0);
    game.spawn_building(game.self(), UnitTypes::Protoss_Pylon, TilePosition(16, 9));
    EXPECT_FALSE(nexus->build(TilePosition(16, 12), UnitTypes::Protoss_Gateway));          // not a worker
    EXPECT_FALSE(probe->build(TilePosition(16, 12), UnitTypes::Protoss_Zealot));           // not a building
    EXPECT_FALSE(probe->build(TilePosition(16, 12), UnitTypes::Terran_Barracks));          // another race's
    EXPECT_FALSE(probe->build(TilePosition(16, 12), UnitTypes::Protoss_Cybernetics_Core)); // needs a Gateway
    EXPECT_FALSE(probe->build(TilePosition(46, 12), UnitTypes::Protoss_Gateway));          // off the map
    EXPECT_FALSE(probe->build(TilePosition(6, 10), UnitTypes::Protoss_Gateway));           // on the Nexus
    // Pixel (544,416) is tile (17,13), inside the 4x3 footprint of a Gateway placed at (16,12).
    game.spawn(game.getPlayer(1), UnitTypes::Protoss_Zealot, Position(17 * 32, 13 * 32));
    EXPECT_FALSE(probe->build(TilePosition(16, 12), UnitTypes::Protoss_Gateway)); // a unit stands there
    game.set_resources(game.self(), 100, 0);
    // Tile (20,12) clears the Zealot, so the 100 minerals, less than a Gateway's price, are the
    // only reason left for refusal.
    EXPECT_FALSE(probe->build(TilePosition(20, 12), UnitTypes::Protoss_Gateway)); // too dear
    EXPECT_TRUE(probe->isIdle());
    EXPECT_EQ(game.self()->minerals(), 100);
    EXPECT_TRUE(game.command_log().empty());
}

TEST(ConstructionTest, ResourceDepotsKeepThreeTilesFromResources) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), testsupport::bare_options());
    Unit* probe = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Probe, Position(20 * 32, 20 * 32));
    // The acting player decides whose placement canBuildHere judges.
    game.set_acting_player(game.getPlayer(0));
    TilePosition start = game.map().start_locations[0];
    EXPECT_TRUE(game.canBuildHere(probe, start, UnitTypes::Protoss_Nexus));
    // A Nexus one tile left of, or two tiles above, the start location falls too close to its
    // resources. A Pylon at the first of those spots is allowed, because only depots keep that
    // distance.
    EXPECT_FALSE(game.canBuildHere(probe, TilePosition(start.x() - 1, start.y()), UnitTypes::Protoss_Nexus));
    EXPECT_FALSE(game.canBuildHere(probe, TilePosition(start.x(), start.y() - 2), UnitTypes::Protoss_Nexus));
    EXPECT_TRUE(game.canBuildHere(probe, TilePosition(start.x() - 1, start.y()), UnitTypes::Protoss_Pylon));
}

TEST(ConstructionTest, AssimilatorIsAMorphOfTheGeyserThatChangesItsOwner) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    game.set_resources(game.self(), 500, 0);
    Unit* probe = first_own(game, UnitTypes::Protoss_Probe);
    Unit* geyser = nullptr;
    // Takes the geyser nearest the probe; the first one seen is kept until a nearer one comes.
    for (Unit* g : game.getStaticGeysers()) {
        if (!geyser || g->getDistance(probe->getPosition()) < geyser->getDistance(probe->getPosition())) {
            geyser = g;
        }
    }
    TilePosition tile = geyser->getTilePosition();
    // The Assimilator must sit on the geyser's own tile. One tile to the right is refused, and so
    // is a tile with no geyser.
    EXPECT_FALSE(probe->build(TilePosition(tile.x() + 1, tile.y()), UnitTypes::Protoss_Assimilator));
    EXPECT_FALSE(game.canBuildHere(probe, TilePosition(20, 20), UnitTypes::Protoss_Assimilator));
    ASSERT_TRUE(probe->build(tile, UnitTypes::Protoss_Assimilator));
    game.take_events();
    bool morphed = false;
    step_until(game, [&] {
        for (const auto& e : game.take_events()) {
            // The geyser unit itself morphs, so the event is matched on the same pointer the test
            // already holds.
            morphed = morphed || (e.kind == sim::EventKind::Morph && e.unit == geyser);
        }
        return morphed;
    });
    ASSERT_TRUE(morphed);
    EXPECT_EQ(geyser->getType(), UnitTypes::Protoss_Assimilator);
    EXPECT_EQ(geyser->getPlayer(), game.self());
    EXPECT_TRUE(geyser->isBeingConstructed());
    EXPECT_EQ(game.self()->minerals(), 500 - 100); // the Assimilator's price
    // The morphed unit stays in the static geyser set, and its tile is no longer free for another
    // Assimilator.
    EXPECT_EQ(game.getStaticGeysers().count(geyser), 1u);
    EXPECT_FALSE(game.canBuildHere(probe, tile, UnitTypes::Protoss_Assimilator)); // no longer free
    step_until(game, [&] { return geyser->isCompleted(); });
    ASSERT_TRUE(probe->gather(geyser));
    // One trip brings 8 gas; the test allows up to 1000 frames for it.
    ASSERT_GT(step_until(
                  game, [&] { return game.self()->gas() == 8; }, 1000),
              0);
}

TEST(ConstructionTest, CompletedPylonsRaiseSupply) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    game.set_resources(game.self(), 500, 0);
    Unit* probe = first_own(game, UnitTypes::Protoss_Probe);
    ASSERT_TRUE(probe->build(TilePosition(14, 14), UnitTypes::Protoss_Pylon));
    Unit* pylon = nullptr;
    step_until(game, [&] {
        pylon = created(game.take_events(), UnitTypes::Protoss_Pylon);
        return pylon != nullptr;
    });
    ASSERT_NE(pylon, nullptr);
    // BWAPI counts supply in half units: 18 before the Pylon completes, and 16 more (8 supply)
    // once it is done.
    EXPECT_EQ(game.self()->supplyTotal(), 18);
    step_until(game, [&] { return pylon->isCompleted(); });
    EXPECT_EQ(game.self()->supplyTotal(), 18 + 16);
}

TEST(ConstructionTest, AnScvStaysUntilTheBuildingIsDoneAndADroneBecomesTheBuilding) {
    sim::SimGame game(simtest::test_map("open.map"), {{"Cy", Races::Terran}, {"Zed", Races::Zerg}},
                      sim::GameOptions{});
    Player* terran = game.getPlayer(0);
    Player* zerg = game.getPlayer(1);
    game.set_resources(terran, 500, 0);
    game.set_resources(zerg, 500, 0);

    game.set_acting_player(terran);
    Unit* scv = first_own(game, UnitTypes::Terran_SCV);
    ASSERT_TRUE(scv->build(TilePosition(16, 14), UnitTypes::Terran_Supply_Depot));
    Unit* depot = nullptr;
    step_until(game, [&] {
        depot = created(game.take_events(), UnitTypes::Terran_Supply_Depot);
        return depot != nullptr;
    });
    ASSERT_NE(depot, nullptr);
    EXPECT_TRUE(scv->isConstructing());
    EXPECT_EQ(depot->getBuildUnit(), scv);
    EXPECT_FALSE(scv->isIdle());
    step_until(game, [&] { return depot->isCompleted(); });
    // The SCV is checked for idleness only one frame after the depot completes.
    game.step();
    EXPECT_TRUE(scv->isIdle());

    // Lets the test read the units of the Zerg player, who is not the player first acting.
    game.enableFlag(Flag::CompleteMapInformation);
    game.set_acting_player(zerg);
    Unit* drone = nullptr;
    // Keeps the last drone in the list; any drone will do.
    for (Unit* u : zerg->getUnits()) {
        if (u->getType() == UnitTypes::Zerg_Drone) {
            drone = u;
        }
    }
    ASSERT_NE(drone, nullptr);
    ASSERT_TRUE(drone->build(TilePosition(28, 16), UnitTypes::Zerg_Spawning_Pool));
    bool morphed = false;
    step_until(game, [&] {
        for (const auto& e : game.take_events()) {
            morphed = morphed || (e.kind == sim::EventKind::Morph && e.unit == drone);
        }
        return morphed;
    });
    EXPECT_EQ(drone->getType(), UnitTypes::Zerg_Spawning_Pool);
    EXPECT_TRUE(drone->isBeingConstructed());
    EXPECT_EQ(drone->getTilePosition(), TilePosition(28, 16));
    // Supply is counted in half units; the total left no longer includes the drone that became the
    // Pool.
    EXPECT_EQ(zerg->supplyUsed(), 6); // the drone's supply is given back
}

} // namespace
