// Zerg production: each Hatchery (Lair, Hive) keeps up to three larvae, and an order turns one
// larva into an egg that hatches the unit (two for Zerglings and Scourge).
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;
using simtest::step_until;

// Checked against the frames step_until reports between one larva and the next.
constexpr int larva_interval = 342; // the game's frames between a hall's larvae

// Lists the player's live units of one type; the HP test leaves out any unit already at 0.
std::vector<Unit*> own(sim::SimGame& game, UnitType type) {
    std::vector<Unit*> found;
    for (Unit* u : game.self()->getUnits()) {
        if (u->getType() == type && u->getHitPoints() > 0) {
            found.push_back(u);
        }
    }
    return found;
}

// Zerg is player 0, so self() is the Zerg side with a Hatchery and larvae at its start.
sim::SimGame zerg_game() {
    return sim::SimGame(simtest::test_map("open.map"), {{"Zed", Races::Zerg}, {"Ada", Races::Protoss}},
                        sim::GameOptions{});
}

TEST(LarvaTest, AHatcheryKeepsAtMostThreeLarvaeAndMakesOneEveryInterval) {
    sim::SimGame game = zerg_game();
    Unit* hatchery = own(game, UnitTypes::Zerg_Hatchery).front();
    EXPECT_EQ(own(game, UnitTypes::Zerg_Larva).size(), 3u); // the game starts with three
    game.set_resources(game.self(), 200, 0);
    ASSERT_TRUE(hatchery->train(UnitTypes::Zerg_Drone));
    ASSERT_TRUE(hatchery->train(UnitTypes::Zerg_Drone));
    // Each Drone order uses up one larva, so three less two leaves one.
    EXPECT_EQ(own(game, UnitTypes::Zerg_Larva).size(), 1u);

    // The next larva comes within one interval, the one after a full interval later.
    int first = step_until(
        game, [&] { return own(game, UnitTypes::Zerg_Larva).size() == 2; }, 1000);
    EXPECT_GT(first, 0);
    // The first larva arrives after a partly run timer, so any frame up to one interval; the next
    // one takes a full interval.
    EXPECT_LE(first, larva_interval);
    int second = step_until(
        game, [&] { return own(game, UnitTypes::Zerg_Larva).size() == 3; }, 1000);
    EXPECT_EQ(second, larva_interval);
    // Three more intervals with three larvae already there must add none.
    simtest::step_frames(game, 3 * larva_interval);
    EXPECT_EQ(own(game, UnitTypes::Zerg_Larva).size(), 3u); // the cap

    // Without a larva the hall takes no order.
    game.set_resources(game.self(), 1000, 0);
    // 1000 minerals buys many Drones, so only running out of larvae can stop the fourth order.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(hatchery->train(UnitTypes::Zerg_Drone));
    }
    EXPECT_FALSE(hatchery->train(UnitTypes::Zerg_Drone));
    // The refused fourth order charges nothing: three Drones at 50 each leave 850.
    EXPECT_EQ(game.self()->minerals(), 1000 - 3 * 50);
}

// A unit that hatches in pairs, with the building it requires.
struct PairCase {
    UnitType type;
    UnitType needs;
};

class LarvaPairTest : public testing::TestWithParam<PairCase> {};

TEST_P(LarvaPairTest, OneOrderHatchesTwoForOnePrice) {
    UnitType type = GetParam().type;
    sim::SimGame game = zerg_game();
    // The required building is placed at once, so the order is not held up by tech.
    game.spawn_building(game.self(), GetParam().needs, TilePosition(14, 16));
    game.set_resources(game.self(), 500, 500);
    int supply = game.self()->supplyUsed();
    Unit* hatchery = own(game, UnitTypes::Zerg_Hatchery).front();
    game.take_events();

    ASSERT_TRUE(hatchery->train(type));
    EXPECT_EQ(game.self()->minerals(), 500 - type.mineralPrice());
    EXPECT_EQ(game.self()->gas(), 500 - type.gasPrice());
    // One order costs a single unit's price, yet takes the supply of both units.
    EXPECT_EQ(game.self()->supplyUsed(), supply + 2 * type.supplyRequired());
    std::vector<Unit*> eggs = own(game, UnitTypes::Zerg_Egg);
    ASSERT_EQ(eggs.size(), 1u);
    Unit* egg = eggs.front();
    EXPECT_TRUE(egg->isTraining());
    EXPECT_EQ(egg->getTrainingQueue().front(), type);
    auto events = game.take_events();
    ASSERT_EQ(events.size(), 1u);
    // The larva turning into the egg is the order's one event.
    EXPECT_EQ(events[0].kind, sim::EventKind::Morph); // the larva became the egg
    EXPECT_EQ(events[0].unit, egg);

    int frames = step_until(
        game, [&] { return own(game, type).size() == 2; }, 2000);
    // The pair hatches exactly the type's build time after the order.
    EXPECT_EQ(frames, type.buildTime());
    // The egg itself becomes the first unit, so only one new unit is created.
    EXPECT_EQ(egg->getType(), type); // the egg hatched into the first
    EXPECT_TRUE(own(game, UnitTypes::Zerg_Egg).empty());
    EXPECT_EQ(game.self()->supplyUsed(), supply + 2 * type.supplyRequired());
    for (Unit* unit : own(game, type)) {
        EXPECT_TRUE(unit->isCompleted());
        EXPECT_TRUE(unit->isIdle());
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, LarvaPairTest,
                         testing::Values(PairCase{UnitTypes::Zerg_Zergling, UnitTypes::Zerg_Spawning_Pool},
                                         PairCase{UnitTypes::Zerg_Scourge, UnitTypes::Zerg_Spire}),
                         [](const testing::TestParamInfo<PairCase>& info) {
                             // Names each instance by its type so that a failing case shows which
                             // pair failed.
                             return info.param.type == UnitTypes::Zerg_Zergling ? std::string("Zerglings")
                                                                                : std::string("Scourge");
                         });

TEST(LarvaTest, AnEggThatDiesGivesItsSupplyBackAndAHallTakesItsLarvaeWithIt) {
    sim::SimGame game = zerg_game();
    game.spawn_building(game.self(), UnitTypes::Zerg_Spawning_Pool, TilePosition(14, 16));
    game.set_resources(game.self(), 500, 0);
    int supply = game.self()->supplyUsed();
    Unit* hatchery = own(game, UnitTypes::Zerg_Hatchery).front();
    ASSERT_TRUE(hatchery->train(UnitTypes::Zerg_Zergling));
    // Killing the egg frees the supply of both units that were ordered.
    game.kill(own(game, UnitTypes::Zerg_Egg).front());
    EXPECT_EQ(game.self()->supplyUsed(), supply);
    // A dead Hatchery leaves no larvae behind.
    game.kill(hatchery);
    EXPECT_TRUE(own(game, UnitTypes::Zerg_Larva).empty());
}

} // namespace
