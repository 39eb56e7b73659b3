// What the plan can still count on: the items that can never become executable, and the
// Assimilator that must come before the items that need gas the agent does not mine.
#include "executive/PlanExecutor.h"

#include <algorithm>

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Race.h>
#include <BWAPI/Unit.h>
#include <BWAPI/UpgradeType.h>

#include "executive/ItemKinds.h"
#include "world/WorldState.h"

namespace vorn {

namespace {

bool is_protoss_building(BWAPI::UnitType type) {
    return type.isBuilding() && type.whatBuilds().first == BWAPI::UnitTypes::Protoss_Probe;
}

// Trained in one of the agent's buildings (so neither an Archon, merged from templars, nor a
// Scarab, which its Reaver makes).
bool is_protoss_trainee(BWAPI::UnitType type) {
    return !type.isBuilding() && type.getRace() == BWAPI::Races::Protoss &&
           is_protoss_building(type.whatBuilds().first);
}

bool is_protoss_upgrade(BWAPI::UpgradeType upgrade) {
    return upgrade.getRace() == BWAPI::Races::Protoss && is_protoss_building(upgrade.whatUpgrades());
}

bool provides_supply(BWAPI::UnitType type) {
    return type.supplyProvided() > 0;
}

// Minerals still come in: some were gathered within the income history's window, or an own
// worker is at it.
bool minerals_coming() {
    if (IncomeHistory::rate(WorldState::instance().income().mineral_gains) > 0) {
        return true;
    }
    const MyUnitGroup workers = WorldState::all_units().mine().workers();
    return std::any_of(workers.units.begin(), workers.units.end(),
                       [](const BWAPI::Unit* worker) { return worker->isGatheringMinerals(); });
}

} // namespace

bool PlanExecutor::names_own_product(const PlanItem& item) {
    switch (item.kind) {
    case PlanItem::BUILD:
        return is_protoss_building(BWAPI::UnitType(item.build.type));
    case PlanItem::TRAIN: {
        const BWAPI::UnitType type(item.train.type);
        // Archons and Scarabs never enter the list, but they are the agent's own.
        return is_protoss_trainee(type) || type == BWAPI::UnitTypes::Protoss_Archon ||
               type == BWAPI::UnitTypes::Protoss_Scarab;
    }
    case PlanItem::UPGRADE:
        return is_protoss_upgrade(BWAPI::UpgradeType(item.upgrade.type));
    default:
        return true;
    }
}

bool PlanExecutor::in_prospect(BWAPI::UnitType type) const {
    const bool on_its_way = std::any_of(on_the_way_.begin(), on_the_way_.end(),
                                        [&](const auto& request) { return request.second == type; });
    return on_its_way || WorldState::has_own_unit(type) ||
           std::any_of(items_.begin(), items_.end(),
                       [&](const PlanItem& listed) { return builds(listed, type); });
}

bool PlanExecutor::supply_in_prospect() const {
    const MyUnitGroup own = WorldState::all_units().mine();
    return std::any_of(
               own.units.begin(), own.units.end(),
               [](BWAPI::Unit* unit) { return !unit->isCompleted() && provides_supply(unit->getType()); }) ||
           std::any_of(on_the_way_.begin(), on_the_way_.end(),
                       [](const auto& request) { return provides_supply(request.second); }) ||
           std::any_of(items_.begin(), items_.end(), [](const PlanItem& listed) {
               return listed.kind == PlanItem::EXPAND ||
                      (listed.kind == PlanItem::BUILD && provides_supply(BWAPI::UnitType(listed.build.type)));
           });
}

bool PlanExecutor::starved_of_gas(const PlanItem& item) const {
    const BWAPI::UnitType assimilator = BWAPI::UnitTypes::Protoss_Assimilator;
    if (WorldState::plan_item_cost(item).gas <= WorldState::free_gas() ||
        WorldState::has_own_unit(assimilator)) {
        return false;
    }
    return std::none_of(on_the_way_.begin(), on_the_way_.end(),
                        [&](const auto& request) { return request.second == assimilator; });
}

bool PlanExecutor::can_become_executable(const PlanItem& item) const {
    // Whether it names something the agent makes was settled when it entered the list.
    if (starved_of_gas(item) && !in_prospect(BWAPI::UnitTypes::Protoss_Assimilator)) {
        return false; // no gas comes in, and none will
    }
    if (WorldState::plan_item_cost(item).minerals > WorldState::free_minerals() && !minerals_coming()) {
        return false; // nobody mines, and the stock does not pay for it
    }
    switch (item.kind) {
    case PlanItem::BUILD: {
        // The host refuses a building whose required buildings are gone for good, however
        // often it is asked.
        const BWAPI::UnitType type(item.build.type);
        const auto& required = type.requiredUnits();
        return std::all_of(required.begin(), required.end(), [&](const auto& entry) {
            return entry.first == type.whatBuilds().first || in_prospect(entry.first);
        });
    }
    case PlanItem::TRAIN: {
        // Short of supply, the item waits until a Pylon or a Nexus is finished: one must be
        // on its way (the next plan's preprocessing adds a Pylon once this one has ended). At
        // the game's supply cap none makes room: the plan must not wait for units to die.
        const BWAPI::UnitType type(item.train.type);
        return in_prospect(type.whatBuilds().first) &&
               (WorldState::has_supply_for(type) ||
                (!WorldState::beyond_supply_cap(type) && supply_in_prospect()));
    }
    case PlanItem::UPGRADE: {
        const BWAPI::UpgradeType upgrade(item.upgrade.type);
        const BWAPI::Player* self = BWAPI::Broodwar->self();
        const int level = self ? self->getUpgradeLevel(upgrade) + (self->isUpgrading(upgrade) ? 1 : 0) : 0;
        return level < upgrade.maxRepeats() && in_prospect(upgrade.whatUpgrades());
    }
    default:
        return true;
    }
}

std::vector<PlanExecutor::Dropped> PlanExecutor::drop_hopeless_items() {
    std::vector<Dropped> dropped;
    // Only released items are judged: an item that waits is released or dropped with the item
    // it waits for, and the building it needs may well be that one.
    for (size_t i = 0; i < items_.size();) {
        const PlanItem item = items_[i];
        if (item.waits_for != -1 || can_become_executable(item)) {
            ++i;
            continue;
        }
        items_.erase(items_.begin() + static_cast<long>(i));
        dropped.push_back({item, item_failed(item.id)});
        // Dropped waiters may stand before i: look at the list again from the front.
        i = 0;
    }
    return dropped;
}

std::optional<std::size_t> PlanExecutor::gas_first_index() const {
    const auto assimilator = std::find_if(items_.begin(), items_.end(), [](const PlanItem& listed) {
        return builds(listed, BWAPI::UnitTypes::Protoss_Assimilator) && listed.waits_for == -1;
    });
    if (assimilator == items_.end() || assimilator == items_.begin() || !can_execute(*assimilator) ||
        std::none_of(items_.begin(), assimilator,
                     [&](const PlanItem& ahead) { return starved_of_gas(ahead); })) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(assimilator - items_.begin());
}

} // namespace vorn
