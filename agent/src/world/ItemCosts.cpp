/*
 * Turns plan items into prices, supply and times read from the host's type tables. Each kind of
 * item is handled separately. The supply questions compare the own player's supply in the host's
 * half units. The free stocks subtract the reservations kept on the shared WorldState.
 */
#include "world/WorldState.h"

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/UpgradeType.h>

namespace vorn {

namespace {
constexpr int expansion_minerals = 400;
}

ItemCost WorldState::plan_item_cost(const PlanItem& item) {
    ItemCost cost;
    switch (item.kind) {
    case PlanItem::BUILD: {
        BWAPI::UnitType type(item.build.type);
        cost.minerals = type.mineralPrice();
        cost.gas = type.gasPrice();
        // In the host's halves a Pylon provides 16, so its cost is -8 supply.
        cost.supply = -(type.supplyProvided() / 2); // the host counts supply in halves
        break;
    }
    case PlanItem::TRAIN: {
        BWAPI::UnitType type(item.train.type);
        int count = item.train.count;
        cost.minerals = type.mineralPrice() * count;
        cost.gas = type.gasPrice() * count;
        // The halving comes before the multiplying: three units needing 4 halves each cost 2 * 3 =
        // 6.
        cost.supply = (type.supplyRequired() / 2) * count;
        break;
    }
    case PlanItem::UPGRADE: {
        BWAPI::UpgradeType upgrade(item.upgrade.type);
        // Only the first level's price is counted.
        cost.minerals = upgrade.mineralPrice(1);
        cost.gas = upgrade.gasPrice(1);
        break;
    }
    case PlanItem::EXPAND:
        // An expansion is priced as a fixed 400 minerals and no gas.
        cost.minerals = expansion_minerals;
        break;
    default:
        // An unknown kind costs nothing.
        break;
    }
    return cost;
}

int WorldState::plan_item_time(const PlanItem& item) {
    switch (item.kind) {
    case PlanItem::BUILD:
        return BWAPI::UnitType(item.build.type).buildTime();
    case PlanItem::TRAIN:
        return BWAPI::UnitType(item.train.type).buildTime() * item.train.count;
    case PlanItem::UPGRADE:
        return BWAPI::UpgradeType(item.upgrade.type).upgradeTime(1);
    case PlanItem::EXPAND:
        // An expansion takes as long as a Nexus takes to build.
        return BWAPI::UnitTypes::Protoss_Nexus.buildTime();
    default:
        return 0;
    }
}

bool WorldState::has_supply_for(BWAPI::UnitType type) {
    BWAPI::Player* self = BWAPI::Broodwar->self();
    if (!self) {
        return false;
    }
    // Both sides are in half units; a used 18 plus 2 against a total of 20 fits.
    return self->supplyUsed() + type.supplyRequired() <= self->supplyTotal();
}

bool WorldState::beyond_supply_cap(BWAPI::UnitType type, long long queued_half) {
    BWAPI::Player* self = BWAPI::Broodwar->self();
    // With 390 used and 6 queued, a type needing 4 halves reaches exactly 400 and is not beyond
    // the cap; one needing 6 is.
    return self && self->supplyUsed() + queued_half + type.supplyRequired() > supply_cap;
}

long long WorldState::free_half_supply() {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    return self ? static_cast<long long>(self->supplyTotal()) - self->supplyUsed() : 0;
}

long long WorldState::free_minerals() {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    // This goes negative when more is promised than held.
    return self ? static_cast<long long>(self->minerals()) - instance().reserved_minerals_ : 0;
}

long long WorldState::free_gas() {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    return self ? static_cast<long long>(self->gas()) - instance().reserved_gas_ : 0;
}

bool WorldState::supply_at_cap() {
    BWAPI::Player* self = BWAPI::Broodwar->self();
    return self && self->supplyTotal() >= supply_cap;
}

} // namespace vorn
