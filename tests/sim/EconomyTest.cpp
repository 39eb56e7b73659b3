#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;
using simtest::first_own;
using simtest::step_until;

Unit* nearest(sim::SimGame& game, UnitType type, Position from) {
    Unit* best = nullptr;
    for (Unit* u : game.getAllUnits()) {
        if (u->getType() == type && (!best || u->getDistance(from) < best->getDistance(from))) {
            best = u;
        }
    }
    return best;
}

TEST(EconomyTest, AWorkerBringsEightMineralsPerTripAndKeepsMining) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Unit* probe = first_own(game, UnitTypes::Protoss_Probe);
    Unit* field = nearest(game, UnitTypes::Resource_Mineral_Field, probe->getPosition());
    ASSERT_TRUE(probe->gather(field));
    EXPECT_TRUE(probe->isMoving());
    EXPECT_EQ(probe->getOrderTarget(), field);

    std::vector<int> rises;
    int last = game.self()->minerals();
    for (int f = 0; f < 2000; ++f) {
        game.step();
        int now = game.self()->minerals();
        if (now != last) {
            rises.push_back(now - last);
            last = now;
        }
    }
    ASSERT_GE(rises.size(), 5u);
    EXPECT_TRUE(probe->gather(field)); // the same order again keeps the loop going
    EXPECT_EQ(probe->getOrderTarget(), field);
    for (int r : rises) {
        EXPECT_EQ(r, 8);
    }
    EXPECT_EQ(field->getResources(),
              1500 - 8 * static_cast<int>(rises.size()) - (probe->isCarryingMinerals() ? 8 : 0));
    EXPECT_TRUE(probe->isGatheringMinerals());
}

TEST(EconomyTest, FieldsDieWhenEmptyAndWorkersMoveToAnother) {
    // A field with 12 minerals gives one full trip and one of 4.
    sim::Map map = simtest::test_map("open.map");
    map.minerals[3].amount = 12;
    sim::SimGame small(map, simtest::two_protoss(), sim::GameOptions{});
    Unit* worker = first_own(small, UnitTypes::Protoss_Probe);
    Unit* poor = nullptr;
    for (Unit* u : small.getStaticMinerals()) {
        if (u->getResources() == 12) {
            poor = u;
        }
    }
    ASSERT_NE(poor, nullptr);
    ASSERT_TRUE(worker->gather(poor));
    small.take_events();
    int frames = step_until(small, [&] { return poor->getHitPoints() == 0; });
    ASSERT_GT(frames, 0);
    bool destroyed = false;
    for (const auto& e : small.take_events()) {
        destroyed = destroyed || (e.kind == sim::EventKind::Destroy && e.unit == poor);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(small.getAllUnits().count(poor), 0u);
    step_until(small, [&] { return small.self()->minerals() == 50 + 12; });
    EXPECT_EQ(small.self()->minerals(), 50 + 12);
    small.step();
    EXPECT_TRUE(worker->isGatheringMinerals()); // on to another field
    EXPECT_NE(worker->getOrderTarget(), poor);
}

TEST(EconomyTest, GasComesFromAnOwnCompletedAssimilatorEightAtATime) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Unit* geyser = *game.getStaticGeysers().begin();
    Unit* probe = first_own(game, UnitTypes::Protoss_Probe);
    EXPECT_FALSE(probe->gather(geyser)); // a bare geyser gives nothing
    Unit* theirs =
        game.spawn_building(game.getPlayer(1), UnitTypes::Protoss_Assimilator, TilePosition(20, 2));
    EXPECT_FALSE(probe->gather(theirs));
    Unit* building =
        game.spawn_building(game.self(), UnitTypes::Protoss_Assimilator, TilePosition(20, 16), false);
    EXPECT_FALSE(probe->gather(building)); // not completed yet
    Unit* mine = game.spawn_building(game.self(), UnitTypes::Protoss_Assimilator, TilePosition(12, 16));
    ASSERT_TRUE(probe->gather(mine));
    std::vector<int> rises;
    int last = 0;
    for (int f = 0; f < 1500; ++f) {
        game.step();
        if (game.self()->gas() != last) {
            rises.push_back(game.self()->gas() - last);
            last = game.self()->gas();
        }
    }
    ASSERT_GE(rises.size(), 3u);
    for (int r : rises) {
        EXPECT_EQ(r, 8);
    }
    EXPECT_TRUE(probe->isGatheringGas());
}

TEST(EconomyTest, NoDepotMeansTheWorkerWaitsWithItsCargo) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* field = game.spawn(game.neutral(), UnitTypes::Resource_Mineral_Field, Position(5 * 32, 5 * 32));
    Unit* probe = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Probe, Position(5 * 32, 8 * 32));
    ASSERT_TRUE(probe->gather(field));
    simtest::step_frames(game, 400);
    EXPECT_TRUE(probe->isCarryingMinerals());
    EXPECT_EQ(game.getPlayer(0)->minerals(), 50);
    Unit* nexus = game.spawn_building(game.getPlayer(0), UnitTypes::Protoss_Nexus, TilePosition(12, 12));
    static_cast<void>(nexus);
    ASSERT_GT(step_until(
                  game, [&] { return game.getPlayer(0)->minerals() == 58; }, 600),
              0);
}

// Fields and depots come and go during a game: a worker takes the nearest field that still
// lives (a spawned one included, one beyond reach never) and carries to the nearest completed
// depot of its own (passing a nearer enemy or unfinished one, and forgetting a destroyed one).
TEST(EconomyTest, WorkersUseTheNearestLivingFieldAndCompletedOwnDepot) {
    sim::SimGame game(testsupport::open_map(48, 24, {}), simtest::two_protoss(), testsupport::bare_options());
    Player* me = game.getPlayer(0);
    Unit* first = game.spawn(game.neutral(), UnitTypes::Resource_Mineral_Field, Position(20 * 32, 4 * 32));
    Unit* beyond_reach =
        game.spawn(game.neutral(), UnitTypes::Resource_Mineral_Field, Position(36 * 32, 4 * 32));
    Unit* far_own = game.spawn_building(me, UnitTypes::Protoss_Nexus, TilePosition(30, 16));
    game.spawn_building(game.getPlayer(1), UnitTypes::Protoss_Nexus, TilePosition(19, 12));
    game.spawn_building(me, UnitTypes::Protoss_Nexus, TilePosition(14, 12), false);
    Unit* probe = game.spawn(me, UnitTypes::Protoss_Probe, Position(20 * 32, 8 * 32));
    ASSERT_TRUE(probe->gather(first));

    // Where the worker stood when its cargo arrived: beside a corner of the depot's box, less
    // than 128 px from its centre and farther from every other depot.
    auto delivered_at = [&] {
        const int before = me->minerals();
        EXPECT_GT(step_until(
                      game, [&] { return me->minerals() > before; }, 3000),
                  0);
        return probe->getPosition();
    };
    EXPECT_LT(far_own->getDistance(delivered_at()), 128);

    game.kill(far_own);
    Unit* new_own = game.spawn_building(me, UnitTypes::Protoss_Nexus, TilePosition(40, 18));
    EXPECT_LT(new_own->getDistance(delivered_at()), 128);

    // The worker's field dies; a field made since, nearer than the other, is the one it takes.
    Unit* spawned = game.spawn(game.neutral(), UnitTypes::Resource_Mineral_Field, Position(24 * 32, 4 * 32));
    game.kill(first);
    step_until(
        game, [&] { return probe->getOrderTarget() != nullptr; }, 600);
    EXPECT_EQ(probe->getOrderTarget(), spawned);
    // Then that one dies too; the last field lies more than 320 px from it.
    game.kill(spawned);
    step_until(
        game, [&] { return probe->getOrderTarget() != nullptr || !probe->isGatheringMinerals(); }, 600);
    EXPECT_NE(probe->getOrderTarget(), beyond_reach);
    EXPECT_FALSE(probe->isGatheringMinerals());
}

} // namespace
