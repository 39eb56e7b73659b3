/*
 * Checks which listed items PlanExecutor judges hopeless, and how it pulls an Assimilator forward.
 * Camp sets up an own Nexus, probes, buildings and a stock. Each case then installs its items with
 * set_items and calls drop_hopeless_items. It compares the ids still listed and, for each dropped
 * item, the ids of the items waiting on it directly or through others. The second test asks
 * has_next and next on a list that needs gas nobody mines, then requests an Assimilator and checks
 * the list again.
 */
#include "executive/PlanExecutor.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "support/LogLines.h"
#include "support/PlanItems.h"
#include "support/TinyGame.h"
#include "world/WorldState.h"

using namespace vorn;
using namespace testsupport;
using BWAPI::UnitType;
namespace UnitTypes = BWAPI::UnitTypes;
namespace UpgradeTypes = BWAPI::UpgradeTypes;

namespace {

// An own Nexus (9 supply), some probes, finished and unfinished buildings, a stock.
struct Camp {
    testsupport::TinyGame tiny{64, 64};
    PlanExecutor executor;
    // Next free tile column for own; each building moves it five columns right.
    int column = 10;

    explicit Camp(int probes = 1, int minerals = 1000, int gas = 0) {
        WorldState::instance().start_game();
        tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 2, 2);
        for (int i = 0; i < probes; ++i) {
            tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Probe, 2 + i, 20);
        }
        // Set after the units; cases that set resources in set_up override this stock.
        tiny.game.set_resources(tiny.me(), minerals, gas);
    }

    // Places a building at the next column on row 2. With completed = false it stays under
    // construction, which the cases expect to count as on its way.
    BWAPI::Unit* own(UnitType type, bool completed = true) {
        BWAPI::Unit* unit = tiny.building(tiny.me(), type, column, 2, completed);
        column += 5;
        return unit;
    }
};

struct Case {
    const char* what;
    std::function<void(Camp&)> set_up;
    std::vector<PlanItem> items;
    // Ids left in the list, in list order.
    std::vector<int> kept;
    std::vector<std::pair<int, std::vector<int>>> dropped; // id, ids of its waiters
};

// Gives an upgrade an id so it can be named in kept and dropped.
PlanItem upgrade_item(BWAPI::UpgradeType type, int id) {
    PlanItem item = upgrade_of(type);
    item.id = id;
    return item;
}

// The helpers take the item's id as their third argument. item_of(SCOUT, 2, 1) waits on id 1, as
// the dropped waiters of the first case show.
std::vector<Case> cases() {
    const UnitType zealot = UnitTypes::Protoss_Zealot;
    const UnitType gateway = UnitTypes::Protoss_Gateway;
    const auto nothing = [](Camp&) {};
    const auto gateway_and_core = [](Camp& camp) {
        camp.own(UnitTypes::Protoss_Gateway);
        camp.own(UnitTypes::Protoss_Cybernetics_Core);
    };
    // In the first case, Scout 2 waits on the Zealot and Scout 3 waits on Scout 2, so both go with
    // it. Attack 5 waits on Scout 3 yet stays, and Scout 4 waits on nothing.
    return {
        {"a unit whose building neither stands, nor is listed, nor is on its way goes, with what "
         "waits on it directly or not, but an attack",
         nothing,
         {train_of(zealot, 1, 1), item_of(PlanItem::SCOUT, 2, 1), item_of(PlanItem::SCOUT, 3, 2),
          item_of(PlanItem::ATTACK, 5, 3), item_of(PlanItem::SCOUT, 4)},
         {5, 4},
         {{1, {2, 3}}}},
        {"a listed Gateway keeps it", nothing, {train_of(zealot, 1, 1), build_of(gateway, 2)}, {1, 2}, {}},
        {"so does a Gateway on its way",
         [](Camp& camp) { camp.executor.build_requested(9, UnitTypes::Protoss_Gateway); },
         {train_of(zealot, 1, 1)},
         {1},
         {}},
        {"and one under construction",
         [](Camp& camp) { camp.own(UnitTypes::Protoss_Gateway, false); },
         {train_of(zealot, 1, 1)},
         {1},
         {}},
        {"an item that waits is not judged: it goes with what it waits for",
         nothing,
         {train_of(zealot, 1, 1, 7)},
         {1},
         {}},
        {"a building whose required building is gone for good",
         nothing,
         {build_of(UnitTypes::Protoss_Templar_Archives, 1), build_of(UnitTypes::Protoss_Photon_Cannon, 2)},
         {},
         {{1, {}}, {2, {}}}},
        {"a listed Citadel keeps the Archives",
         [](Camp& camp) {
             // The Core lets the listed Citadel be in prospect, and the Archives count on that
             // Citadel.
             camp.own(UnitTypes::Protoss_Cybernetics_Core);
             camp.tiny.game.set_resources(camp.tiny.me(), 1000, 500);
         },
         {build_of(UnitTypes::Protoss_Templar_Archives, 1), build_of(UnitTypes::Protoss_Citadel_of_Adun, 2)},
         {1, 2},
         {}},
        {"an upgrade whose building is not there and not coming",
         nothing,
         {upgrade_item(UpgradeTypes::Leg_Enhancements, 1)},
         {},
         {{1, {}}}},
        {"an upgrade on its way to its last level",
         [](Camp& camp) {
             // Resources come first so the Core can start Singularity Charge. With it under way,
             // item 1 has no level left to reach, while Ground Weapons counts on the listed Forge.
             camp.tiny.game.set_resources(camp.tiny.me(), 1000, 1000);
             BWAPI::Unit* core = camp.own(UnitTypes::Protoss_Cybernetics_Core);
             ASSERT_TRUE(core->upgrade(UpgradeTypes::Singularity_Charge));
         },
         {upgrade_item(UpgradeTypes::Singularity_Charge, 1),
          upgrade_item(UpgradeTypes::Protoss_Ground_Weapons, 2), build_of(UnitTypes::Protoss_Forge, 3)},
         {2, 3},
         {{1, {}}}},
        {"a unit short of supply with no Pylon or Nexus coming",
         [](Camp&) {},
         {train_of(UnitTypes::Protoss_Probe, 1, 1)},
         {},
         {{1, {}}}},
        {"a listed Pylon gives it hope",
         [](Camp&) {},
         {train_of(UnitTypes::Protoss_Probe, 1, 1), build_of(UnitTypes::Protoss_Pylon, 2)},
         {1, 2},
         {}},
        {"a unit that needs gas nobody mines or will mine",
         gateway_and_core,
         {train_of(UnitTypes::Protoss_Dragoon, 1, 1)},
         {},
         {{1, {}}}},
        {"a gas stock that pays for it is enough",
         [&](Camp& camp) {
             gateway_and_core(camp);
             // 50 gas covers a Dragoon's gas cost, so no mining is needed.
             camp.tiny.game.set_resources(camp.tiny.me(), 1000, 50);
         },
         {train_of(UnitTypes::Protoss_Dragoon, 1, 1)},
         {1},
         {}},
        {"a unit the stock cannot pay for while nobody mines",
         [](Camp& camp) {
             camp.own(UnitTypes::Protoss_Gateway);
             // 99 minerals is one short of a Zealot's 100.
             camp.tiny.game.set_resources(camp.tiny.me(), 99, 0);
         },
         {train_of(zealot, 1, 1)},
         {},
         {{1, {}}}},
        {"minerals gathered within the income window give it hope",
         [](Camp& camp) {
             camp.own(UnitTypes::Protoss_Gateway);
             camp.tiny.game.set_resources(camp.tiny.me(), 99, 0);
             WorldState& world = WorldState::instance();
             // Records mineral income 8 above the last recorded amount, with gas unchanged.
             world.record_income(0, world.income().last_minerals + 8, world.income().last_gas);
         },
         {train_of(zealot, 1, 1)},
         {1},
         {}},
        // Preprocessing lets nothing else in; were such an item listed, what makes it or what
        // it requires would never be in prospect.
        {"what no Probe builds or no building trains",
         nothing,
         {build_of(UnitTypes::Terran_Barracks, 1), train_of(UnitTypes::Protoss_Interceptor, 1, 2),
          upgrade_item(UpgradeTypes::Terran_Infantry_Weapons, 4)},
         {},
         {{1, {}}, {2, {}}, {4, {}}}},
    };
}

} // namespace

TEST(PlanProspects, ItemsThatCanNeverBecomeExecutableLeaveWithTheirWaiters) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // Nine probes fill the Nexus' supply: only the supply case trains beyond it.
        Camp camp(std::string(c.what).find("supply") != std::string::npos ? 9 : 1);
        c.set_up(camp);
        camp.executor.set_items(c.items);
        std::vector<std::pair<int, std::vector<int>>> dropped;
        // Each Dropped carries the item and the items that left with it; only their ids are
        // compared.
        for (const PlanExecutor::Dropped& d : camp.executor.drop_hopeless_items()) {
            dropped.push_back({d.item.id, ids_of(d.waiters)});
        }
        EXPECT_EQ(ids_of(camp.executor.items()), c.kept);
        EXPECT_EQ(dropped, c.dropped);
    }
}

TEST(PlanProspects, AnAssimilatorGoesFirstWhenTheItemsAheadNeedGasNobodyMines) {
    Camp camp;
    camp.own(UnitTypes::Protoss_Gateway);
    camp.own(UnitTypes::Protoss_Cybernetics_Core);
    camp.executor.set_items({train_of(UnitTypes::Protoss_Dragoon, 1, 1),
                             build_of(UnitTypes::Protoss_Pylon, 2),
                             build_of(UnitTypes::Protoss_Assimilator, 3)});
    // has_next only answers; next then hands out the Assimilator ahead of the Dragoon and the
    // Pylon.
    ASSERT_TRUE(camp.executor.has_next());
    EXPECT_EQ(ids_of(camp.executor.items()), (std::vector<int>{1, 2, 3})) << "the question moves nothing";
    EXPECT_EQ(camp.executor.next().id, 3);
    EXPECT_TRUE(contains(printed_texts(camp.tiny.game), "Skipping ahead Build Protoss Assimilator"));

    // Once an Assimilator is on its way the gas will come: the list waits for it in its order.
    camp.executor.build_requested(3, UnitTypes::Protoss_Assimilator);
    PlanExecutor::Items items = camp.executor.items();
    items.push_back(build_of(UnitTypes::Protoss_Assimilator, 4));
    camp.executor.set_items(items);
    // After the request, item 3 is no longer listed, and the further Assimilator, id 4, is not
    // skipped ahead.
    EXPECT_FALSE(camp.executor.has_next());
    EXPECT_EQ(ids_of(camp.executor.items()), (std::vector<int>{1, 2, 4}));
}
