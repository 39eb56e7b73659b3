/*
 * Tests PlanExecutor on its own against a small simulated game. The tests cover the order in which
 * has_next and next release items given their waits, and when an item behind a stalled one may be
 * taken ahead given stock, reservations, income and supply. They also cover which own buildings
 * count as ready producers, how a failure prunes the items waiting on it, and how PlanCost totals
 * and PlanItem names come out. Each case builds a new Base, which calls start_game on the
 * WorldState singleton before placing a Nexus, probes and the stock.
 */
#include "executive/PlanExecutor.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "executive/PlanCost.h"
#include "support/LogLines.h"
#include "support/PlanItems.h"
#include "support/Reserve.h"
#include "support/TinyGame.h"
#include "world/WorldState.h"

using namespace vorn;
using namespace testsupport;
using BWAPI::UnitType;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

// An own Nexus (9 supply) and probes; the given stock.
struct Base {
    testsupport::TinyGame tiny{64, 64};
    PlanExecutor executor;

    Base(int minerals, int gas = 0, int probes = 1) {
        WorldState::instance().start_game();
        tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 2, 2);
        for (int i = 0; i < probes; ++i) {
            tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Probe, 10 + i, 10);
        }
        tiny.game.set_resources(tiny.me(), minerals, gas);
    }
};

TEST(PlanExecutor, DispatchesInTheOrderTheWaitsAllow) {
    Base base(1000);
    PlanExecutor& executor = base.executor;
    executor.set_items({build_of(UnitTypes::Protoss_Pylon, 1), item_of(PlanItem::SCOUT, 2, 1),
                        item_of(PlanItem::ATTACK, 3, 1), item_of(PlanItem::SCOUT, 4, 2)});
    const int now = base.tiny.game.getFrameCount();

    ASSERT_TRUE(executor.has_next());
    EXPECT_EQ(executor.next().id, 1);
    // Dispatching item 1 stamps its first waiter, item 2, with the frame at which the Pylon should
    // be done: the current frame plus the Pylon's build time.
    EXPECT_EQ(executor.items()[0].wait_until, now + UnitTypes::Protoss_Pylon.buildTime())
        << "the first waiter";
    EXPECT_EQ(executor.items()[1].wait_until, 0) << "only the first waiter is timed";
    // Every remaining item waits on 1 or 2, so nothing is ready until a success arrives.
    EXPECT_FALSE(executor.has_next());

    executor.item_succeeded(7); // nothing waits for it
    EXPECT_FALSE(executor.has_next());
    // The success of 1 releases 2 and 3; item 4 still waits on 2, so it stays behind after both
    // are dispatched.
    executor.item_succeeded(1); // releases both of its waiters
    std::vector<int> dispatched;
    while (executor.has_next()) {
        dispatched.push_back(executor.next().id);
    }
    EXPECT_EQ(dispatched, (std::vector<int>{2, 3}));
    EXPECT_EQ(ids_of(executor.items()), std::vector<int>{4});
    executor.item_succeeded(2);
    ASSERT_TRUE(executor.has_next());
    EXPECT_EQ(executor.next().id, 4);
    EXPECT_FALSE(executor.has_next());
    EXPECT_THROW(executor.next(), std::out_of_range);
}

TEST(PlanExecutor, SelectsTheFrontOrSkipsAhead) {
    const PlanItem zealot = train_of(UnitTypes::Protoss_Zealot, 1, 1); // no Gateway: never ready
    struct Case {
        const char* what;
        std::vector<PlanItem> items;
        bool expected;
        std::vector<int> order_after;
    } cases[] = {
        {"an unaffordable Build in front blocks the list",
         {build_of(UnitTypes::Protoss_Gateway, 1), item_of(PlanItem::SCOUT, 2)},
         false,
         {1, 2}},
        {"an Attack is never taken ahead", {zealot, item_of(PlanItem::ATTACK, 2)}, false, {1, 2}},
        {"the first ready item behind a stalled one moves to the front",
         {zealot, item_of(PlanItem::ATTACK, 2), item_of(PlanItem::SCOUT, 3, 9), item_of(PlanItem::SCOUT, 4),
          item_of(PlanItem::DEFEND, 5)},
         true,
         {4, 1, 2, 3, 5}},
        {"items are taken ahead of a waiting Attack",
         {item_of(PlanItem::ATTACK, 1, 9), item_of(PlanItem::SCOUT, 2)},
         true,
         {2, 1}},
    };
    // Base(100) leaves 100 minerals, short of a Gateway's 150, while a Scout costs nothing. In the
    // third case scout 3 waits on 9, which never comes, so scout 4 is the first ready item and is
    // the only one moved.
    for (const Case& c : cases) {
        Base base(100);
        // An income of 1 per frame: the budget alone would let the Scout go ahead of the Gateway.
        WorldState::instance().record_income(0, WorldState::instance().income().last_minerals + 1440, 0);
        base.executor.set_items(c.items);
        EXPECT_EQ(base.executor.has_next(), c.expected) << c.what;
        EXPECT_EQ(ids_of(base.executor.items()), ids_of(c.items)) << c.what << ": the question moves nothing";
        if (c.expected) {
            EXPECT_EQ(base.executor.next().id, c.order_after.front()) << c.what;
            // next removes the chosen item and the rest keep their relative order, so in the third
            // case 1, 2, 3 and 5 remain.
            EXPECT_EQ(ids_of(base.executor.items()),
                      std::vector<int>(c.order_after.begin() + 1, c.order_after.end()))
                << c.what;
        }
        EXPECT_EQ(contains(printed_texts(base.tiny.game), "Skipping ahead Scout"), c.expected) << c.what;
    }
}

TEST(PlanExecutor, TheChosenItemLeavesEvenWhenAnEqualOneStandsAhead) {
    Base base(100);
    PlanExecutor& executor = base.executor;
    executor.set_items({train_of(UnitTypes::Protoss_Zealot, 1, 1), item_of(PlanItem::SCOUT, 2, 9),
                        item_of(PlanItem::SCOUT, 3)});
    ASSERT_TRUE(executor.has_next());
    EXPECT_EQ(executor.next().id, 3);
    EXPECT_EQ(ids_of(executor.items()), (std::vector<int>{1, 2}));

    // A Scout with id -1 removes item 2, so the equality remove_item uses ignores id and
    // waits_for.
    executor.remove_item(item_of(PlanItem::SCOUT));
    EXPECT_EQ(ids_of(executor.items()), std::vector<int>{1}) << "remove_item erases the first equal item";
}

TEST(PlanExecutor, AnItemOfAnUnknownKindIsDispatchedOnce) {
    Base base(0);
    PlanItem odd = item_of(static_cast<PlanItem::Kind>(9), 1);
    base.executor.set_items({odd, item_of(PlanItem::SCOUT, 2, 1)});
    // Removing the odd item by a copy of itself leaves it in place: an unknown kind does not equal
    // even an identical item.
    base.executor.remove_item(odd);
    EXPECT_EQ(base.executor.items().size(), 2u) << "it equals no item";

    ASSERT_TRUE(base.executor.has_next());
    // The stock is 0, yet the unknown item is still dispatched, and its waiter stays in the list.
    const PlanItem dispatched = base.executor.next();
    EXPECT_EQ(PlanItem::kind_name(dispatched), "UNKNOWN");
    EXPECT_EQ(ids_of(base.executor.items()), std::vector<int>{2});
}

// The candidate at index 1 behind one item; the Nexus gives 18 half units of supply.
struct Budget {
    const char* what;
    int minerals;
    int gas;
    int probes;       // each uses 2 half units
    int reserved;     // minerals
    int mineral_gain; // gathered over the last 1440 frames
    PlanItem ahead;
    PlanItem candidate;
    bool expected;
};

TEST(PlanExecutor, SkipAheadBudgets) {
    const PlanItem zealot = train_of(UnitTypes::Protoss_Zealot);   // 100 minerals, 600 frames, 2 supply
    const PlanItem pylon = build_of(UnitTypes::Protoss_Pylon);     // 100 minerals
    const PlanItem probe = train_of(UnitTypes::Protoss_Probe);     // 50 minerals, 1 supply
    const PlanItem dragoon = train_of(UnitTypes::Protoss_Dragoon); // 125 minerals, 50 gas
    // The zealot ahead costs 100 and takes 600 frames. 200 - 100 leaves 100 for the 100-mineral
    // Pylon, but 150 - 100 leaves only 50. With 100 reserved, 200 drops to 0 after the zealot. A
    // gain of 1440 over 1440 frames is 1 per frame, so 600 more over the zealot's 600 frames and
    // 50 + 600 covers the Pylon, while 1439 adds nothing. The gas-free probe ahead leaves all the
    // gas for the Dragoon's 50.
    const Budget cases[] = {
        {"minerals left after the item ahead cover it", 200, 0, 1, 0, 0, zealot, pylon, true},
        {"minerals short", 150, 0, 1, 0, 0, zealot, pylon, false},
        {"reservations count against the stock", 200, 0, 1, 100, 0, zealot, pylon, false},
        {"an income of 1 per frame over the 600 frames ahead", 150, 0, 1, 0, 1440, zealot, pylon, true},
        {"an income below 1 per frame adds nothing", 150, 0, 1, 0, 1439, zealot, pylon, false},
        {"gas short", 500, 49, 1, 0, 0, probe, dragoon, false},
        {"gas enough", 500, 50, 1, 0, 0, probe, dragoon, true},
        // Free supply 4 half units: 2 whole, 1 for the probe ahead leaves 1 for a 2-supply zealot.
        {"supply short, compared in whole units", 500, 0, 7, 0, 0, probe, zealot, false},
        {"supply enough", 500, 0, 6, 0, 0, probe, zealot, true},
        {"an Attack never skips", 500, 0, 1, 0, 0, probe, item_of(PlanItem::ATTACK), false},
    };
    for (const Budget& c : cases) {
        Base base(c.minerals, c.gas, c.probes);
        WorldState& world = WorldState::instance();
        testsupport::set_reserved(c.reserved, 0);
        // The gain is recorded at the current frame against the last total, so mineral_gain alone
        // sets the income rate.
        world.record_income(base.tiny.game.getFrameCount(), world.income().last_minerals + c.mineral_gain, 0);
        base.executor.set_items({c.ahead, c.candidate});
        // Index 1 tells can_skip_ahead that one item stands ahead of the candidate and draws on
        // the budget first.
        EXPECT_EQ(base.executor.can_skip_ahead(c.candidate, 1), c.expected) << c.what;
    }
}

TEST(PlanExecutor, ReadinessCountsOnlyTheOwnFreeProducers) {
    Base base(1000, 1000);
    testsupport::TinyGame& tiny = base.tiny;
    tiny.game.enableFlag(0); // the enemy's buildings are listed too
    tiny.building(tiny.them(), UnitTypes::Protoss_Gateway, 40, 40);
    tiny.building(tiny.them(), UnitTypes::Protoss_Forge, 50, 40);
    const BWAPI::UpgradeType weapons = BWAPI::UpgradeTypes::Protoss_Ground_Weapons;
    EXPECT_FALSE(PlanExecutor::can_train(UnitTypes::Protoss_Zealot)) << "another player's gateway";
    EXPECT_FALSE(PlanExecutor::can_upgrade(weapons)) << "another player's forge";

    tiny.building(tiny.me(), UnitTypes::Protoss_Gateway, 10, 2);
    tiny.building(tiny.me(), UnitTypes::Protoss_Forge, 20, 2, false);
    EXPECT_TRUE(PlanExecutor::can_train(UnitTypes::Protoss_Zealot));
    EXPECT_FALSE(PlanExecutor::can_upgrade(weapons)) << "the own forge is under construction";
    tiny.building(tiny.me(), UnitTypes::Protoss_Forge, 30, 2);
    EXPECT_TRUE(PlanExecutor::can_execute(upgrade_of(weapons)));

    testsupport::set_reserved(0, 901);
    EXPECT_FALSE(PlanExecutor::can_upgrade(weapons)) << "99 gas free of 100";
    // A Zealot needs no gas, so the gas reservation does not stop it while 1000 minerals are free.
    EXPECT_TRUE(PlanExecutor::can_afford(UnitTypes::Protoss_Zealot));
    testsupport::set_reserved(901, 901);
    // 901 of 1000 minerals reserved leaves 99, short of the Pylon's 100, while a Scout costs
    // nothing and stays executable.
    EXPECT_FALSE(PlanExecutor::can_execute(build_of(UnitTypes::Protoss_Pylon)));
    EXPECT_TRUE(PlanExecutor::can_execute(item_of(PlanItem::SCOUT)));
}

TEST(PlanExecutor, AFailureDropsEveryItemThatWaitsOnItDirectlyOrNotButAnAttack) {
    Base base(0);
    PlanExecutor& executor = base.executor;
    // Item 2 waits on 1, item 3 on 2 and attack 7 on 3, while items 1 and 6 wait on 10; item 5
    // waits on 4, which waits on nothing.
    executor.set_items({item_of(PlanItem::SCOUT, 1, 10), item_of(PlanItem::SCOUT, 2, 1),
                        item_of(PlanItem::SCOUT, 3, 2), item_of(PlanItem::SCOUT, 4),
                        item_of(PlanItem::SCOUT, 5, 4), item_of(PlanItem::SCOUT, 6, 10),
                        item_of(PlanItem::ATTACK, 7, 3)});
    executor.item_failed(-1);
    EXPECT_EQ(executor.items().size(), 7u) << "nothing waits for no item";
    executor.item_failed(10);
    // The failure of 10 drops 1 and 6 directly, then 2 and 3 through the chain; attack 7 survives
    // with its wait cleared, and 4 and 5 are untouched.
    EXPECT_EQ(ids_of(executor.items()), (std::vector<int>{4, 5, 7}));
    EXPECT_EQ(executor.items().back().waits_for, -1) << "the attack goes all the same";
    // A second failure of 10 finds no waiter left and changes nothing.
    executor.item_failed(10);
    EXPECT_EQ(ids_of(executor.items()), (std::vector<int>{4, 5, 7}));
    // The plan comes to its end.
    PlanItem waiting = executor.items().front();
    // Item 4 is made to wait on its own id, so failing 4 drops both it and item 5.
    waiting.waits_for = 4;
    executor.set_items({waiting, executor.items()[1]}); // the attack gone, 5 still waits on 4
    executor.item_failed(4);
    EXPECT_TRUE(executor.items().empty());
}

TEST(PlanExecutor, TotalCostSumsTheItems) {
    Base base(0);
    const std::vector<PlanItem> items = {train_of(UnitTypes::Protoss_Dragoon, 2),
                                         build_of(UnitTypes::Protoss_Pylon), item_of(PlanItem::EXPAND)};
    // Two Dragoons cost 250 minerals, 100 gas and 4 supply; the Pylon adds 100 minerals and
    // provides 8 supply, counted as -8; the expansion adds 400 minerals. An empty range sums to a
    // default PlanCost.
    EXPECT_EQ(total_cost(items.begin(), items.end()), (PlanCost{250 + 100 + 400, 100, 4 - 8}));
    EXPECT_EQ(total_cost(items.begin(), items.begin()), PlanCost{});
}

TEST(PlanItemText, NamesEveryKind) {
    PlanItem upgrade = upgrade_of(BWAPI::UpgradeTypes::Protoss_Ground_Weapons);
    EXPECT_EQ(PlanItem::kind_name(build_of(UnitTypes::Protoss_Pylon)), "Build Protoss Pylon");
    EXPECT_EQ(PlanItem::kind_name(train_of(UnitTypes::Protoss_Zealot, 4)), "Train Protoss Zealot");
    EXPECT_EQ(PlanItem::kind_name(upgrade), "Upgrade Protoss Ground Weapons");
    EXPECT_EQ(PlanItem::kind_name(item_of(PlanItem::ATTACK)), "Attack");
    EXPECT_EQ(PlanItem::kind_name(item_of(PlanItem::DEFEND)), "Defend");
    EXPECT_EQ(PlanItem::kind_name(item_of(PlanItem::EXPAND)), "Expand");
    EXPECT_EQ(PlanItem::kind_name(item_of(PlanItem::SCOUT)), "Scout");
    // Train is named by its unit type without the count, and a kind value outside the named ones
    // gives UNKNOWN.
    EXPECT_EQ(PlanItem::kind_name(item_of(static_cast<PlanItem::Kind>(-2))), "UNKNOWN");
}

} // namespace
