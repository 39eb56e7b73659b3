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

} // namespace
