/*
 * Decides whether the plan items PlanExecutor holds may start now, and whether an item may start
 * ahead of the items before it. can_execute sends each kind to a price check against the free
 * minerals and gas WorldState reports; training and upgrades also need an own producer that is
 * complete and not busy. wait_time estimates how many frames an item still waits. can_skip_ahead
 * uses wait_time, WorldState's item costs and times, and the income rates to run the resources
 * forward through the earlier items.
 */
#include "executive/PlanExecutor.h"

#include <algorithm>
#include <climits>

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Unit.h>

#include "world/WorldState.h"

namespace vorn {

namespace {

// The agent's own units among those WorldState knows; the producer checks below start from this
// group and narrow it.
MyUnitGroup own_units() {
    return WorldState::all_units().mine();
}

} // namespace

// Kinds outside the four listed, ATTACK among them, are never held back here; EXPAND checks only
// the Nexus price.
bool PlanExecutor::can_execute(const PlanItem& item) {
    switch (item.kind) {
    case PlanItem::BUILD:
        return can_afford(BWAPI::UnitType(item.build.type));
    case PlanItem::TRAIN:
        return can_train(BWAPI::UnitType(item.train.type));
    case PlanItem::UPGRADE:
        return can_upgrade(BWAPI::UpgradeType(item.upgrade.type));
    case PlanItem::EXPAND:
        return can_afford(BWAPI::UnitTypes::Protoss_Nexus);
    default:
        return true;
    }
}

// Both resources must be covered: a type with a gas price of 0 passes even with no free gas.
bool PlanExecutor::can_afford(BWAPI::UnitType type) {
    return WorldState::free_minerals() >= type.mineralPrice() && WorldState::free_gas() >= type.gasPrice();
}

// The price check comes first, so no unit group is built when the item is unaffordable; supply is
// checked only once an idle, complete producer exists.
bool PlanExecutor::can_train(BWAPI::UnitType type) {
    if (!can_afford(type)) {
        return false;
    }
    const MyUnitGroup producers = own_units().builders_of(type).not_being_constructed().not_training();
    return producers.size() > 0 && WorldState::has_supply_for(type);
}

// Only the level 1 prices are compared, whatever level the upgrade would reach.
bool PlanExecutor::can_upgrade(BWAPI::UpgradeType upgrade) {
    if (WorldState::free_minerals() < upgrade.mineralPrice(1) ||
        WorldState::free_gas() < upgrade.gasPrice(1)) {
        return false;
    }
    return own_units().upgraders_of(upgrade).not_being_constructed().not_upgrading().size() > 0;
}

int PlanExecutor::wait_time(const PlanItem& item) {
    // wait_until comes from a case as stored: no value of it may overflow the difference.
    const long long due = static_cast<long long>(item.wait_until) - BWAPI::Broodwar->getFrameCount();
    // A wait_until already passed gives 0: wait_until 100 at frame 250 gives a difference of -150,
    // clamped to 0.
    const int until_due = static_cast<int>(std::clamp(due, 0LL, static_cast<long long>(INT_MAX)));
    switch (item.kind) {
    case PlanItem::BUILD:
        return until_due;
    case PlanItem::TRAIN: {
        // These producers are not filtered for being busy, and once there is one the answer is the
        // shortest remaining train time, with until_due not used: producers with 0 and 120 frames
        // left give 0.
        const MyUnitGroup producers = own_units().builders_of(BWAPI::UnitType(item.train.type));
        if (producers.size() == 0) {
            return until_due;
        }
        int least = INT_MAX;
        for (const BWAPI::Unit* producer : producers.units) {
            least = std::min(least, producer->getRemainingTrainTime());
        }
        return least;
    }
    default:
        // Kinds other than BUILD and TRAIN report no wait.
        return 0;
    }
}

bool PlanExecutor::can_skip_ahead(const PlanItem& item, int index) const {
    // An attack never goes ahead of earlier items.
    if (item.kind == PlanItem::ATTACK) {
        return false;
    }
    long long minerals = WorldState::free_minerals();
    long long gas = WorldState::free_gas();
    long long half_supply = WorldState::free_half_supply(); // item costs count whole units: doubled below
    const WorldState& world = WorldState::instance();
    // Only whole resources per frame count: a rate below 1 adds nothing.
    const long long mineral_rate = static_cast<long long>(IncomeHistory::rate(world.income().mineral_gains));
    const long long gas_rate = static_cast<long long>(IncomeHistory::rate(world.income().gas_gains));

    const ItemCost own = WorldState::plan_item_cost(item);
    // A negative index checks no earlier item and so returns true; an index past the end checks
    // every item.
    const size_t ahead = std::min(items_.size(), static_cast<size_t>(std::max(index, 0)));
    for (size_t j = 0; j < ahead; ++j) {
        const PlanItem& earlier = items_[j];
        const ItemCost cost = WorldState::plan_item_cost(earlier);
        const long long frames =
            static_cast<long long>(wait_time(earlier)) + WorldState::plan_item_time(earlier);
        // The stock gains income over the earlier item's wait and duration, then pays for it. With
        // 200 minerals, a rate of 1, an earlier item of 0 wait, 300 frames and 150 minerals, the
        // stock becomes 350, enough for an item of 100.
        minerals += mineral_rate * frames - cost.minerals;
        if (minerals < own.minerals) {
            return false;
        }
        gas += gas_rate * frames - cost.gas;
        if (gas < own.gas) {
            return false;
        }
        // WorldState gives supply in halves and the item costs in whole units, so costs are
        // doubled to compare like with like.
        half_supply -= 2LL * cost.supply;
        if (half_supply < 2LL * own.supply) {
            return false;
        }
    }
    return true;
}

} // namespace vorn
