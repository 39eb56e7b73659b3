/*
 * Checks WorldState's static cost and time figures for each plan item kind, and its supply check
 * against the own player. Supply in ItemCost is in whole game units, half of BWAPI's doubled
 * supply figures, and it is negative for buildings that provide supply.
 */
#include "world/WorldState.h"

#include <BWAPI/UpgradeType.h>

#include <gtest/gtest.h>

#include "support/TinyGame.h"

using BWAPI::UnitType;
using BWAPI::UpgradeType;
using vorn::ItemCost;
using vorn::PlanItem;
using vorn::WorldState;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

// Fills the type of every kind's section, so one helper builds items of any kind; the count
// matters only to TRAIN.
PlanItem item(PlanItem::Kind kind, int type = 0, int count = 1) {
    PlanItem result;
    result.kind = kind;
    result.build.type = type;
    result.train.type = type;
    result.train.count = count;
    result.upgrade.type = type;
    return result;
}

// One table row: the item, its expected cost and time, and a label printed on failure.
struct CostCase {
    const char* what;
    PlanItem item;
    ItemCost cost;
    int time;
};

TEST(ItemCosts, CostAndTimeByKind) {
    UnitType zealot = UnitTypes::Protoss_Zealot;
    UnitType pylon = UnitTypes::Protoss_Pylon;
    UnitType gateway = UnitTypes::Protoss_Gateway;
    UpgradeType weapons = BWAPI::UpgradeTypes::Protoss_Ground_Weapons;
    // Training multiplies every figure by the count. Expanding is a fixed 400 minerals with a
    // nexus's build time. Orders with no production cost nothing, and an out-of-range kind falls
    // back to zeros.
    const CostCase cases[] = {
        {"train three zealots",
         item(PlanItem::TRAIN, zealot.getID(), 3),
         {3 * zealot.mineralPrice(), 3 * zealot.gasPrice(), 3 * (zealot.supplyRequired() / 2)},
         3 * zealot.buildTime()},
        {"build a gateway",
         item(PlanItem::BUILD, gateway.getID()),
         {gateway.mineralPrice(), gateway.gasPrice(), 0},
         gateway.buildTime()},
        {"build a pylon",
         item(PlanItem::BUILD, pylon.getID()),
         {pylon.mineralPrice(), 0, -(pylon.supplyProvided() / 2)},
         pylon.buildTime()},
        {"upgrade at level 1",
         item(PlanItem::UPGRADE, weapons.getID()),
         {weapons.mineralPrice(1), weapons.gasPrice(1), 0},
         weapons.upgradeTime(1)},
        {"expand", item(PlanItem::EXPAND), {400, 0, 0}, UnitTypes::Protoss_Nexus.buildTime()},
        {"attack", item(PlanItem::ATTACK), {0, 0, 0}, 0},
        {"defend", item(PlanItem::DEFEND), {0, 0, 0}, 0},
        {"scout", item(PlanItem::SCOUT), {0, 0, 0}, 0},
        {"unknown kind", item(static_cast<PlanItem::Kind>(9)), {0, 0, 0}, 0},
    };
    for (const CostCase& c : cases) {
        ItemCost cost = WorldState::plan_item_cost(c.item);
        EXPECT_EQ(cost.minerals, c.cost.minerals) << c.what;
        EXPECT_EQ(cost.gas, c.cost.gas) << c.what;
        EXPECT_EQ(cost.supply, c.cost.supply) << c.what;
        EXPECT_EQ(WorldState::plan_item_time(c.item), c.time) << c.what;
    }
}

TEST(ItemCosts, TableFiguresOfTheGame) {
    // A zealot costs 100 minerals and has BWAPI supply 4, so three cost 300 minerals and 3 × 2 = 6
    // supply; a pylon's 16 provided becomes -8.
    EXPECT_EQ(WorldState::plan_item_cost(item(PlanItem::TRAIN, UnitTypes::Protoss_Zealot.getID(), 3)),
              (ItemCost{300, 0, 6}));
    EXPECT_EQ(WorldState::plan_item_cost(item(PlanItem::BUILD, UnitTypes::Protoss_Pylon.getID())),
              (ItemCost{100, 0, -8}));
}

TEST(ItemCosts, SupplyCheckAllowsFillingTheSupplyExactly) {
    testsupport::TinyGame tiny(32, 32);
    tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 10, 10);
    for (int i = 0; i < 8; ++i) {
        tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Probe, 2 + i, 2);
    }
    // A nexus gives 18 in BWAPI units and eight probes use 16, which leaves 2.
    ASSERT_EQ(tiny.me()->supplyTotal() - tiny.me()->supplyUsed(), 2);
    // A probe needs exactly the 2 that are left, so equality passes; a zealot's 4 does not fit.
    EXPECT_TRUE(WorldState::has_supply_for(UnitTypes::Protoss_Probe));
    EXPECT_FALSE(WorldState::has_supply_for(UnitTypes::Protoss_Zealot));
}

} // namespace
