#include "executive/PlanExecutor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>

#include "executive/ItemKinds.h"
#include "executive/PlanCost.h"
#include "pluginlib/Log.h"
#include "world/WorldState.h"

namespace vorn {

namespace {

constexpr int workers_per_nexus = 20;
constexpr int spare_supply = 9; // whole units beyond the queued need that make a Pylon excessive

bool closes_plan(PlanItem::Kind kind) {
    return kind == PlanItem::ATTACK || kind == PlanItem::EXPAND || kind == PlanItem::SCOUT;
}

// The attack that ends a plan; the unit records of the plan's last item come along unread.
PlanItem closing_attack(const PlanItem& last) {
    PlanItem attack = last;
    attack.kind = PlanItem::ATTACK;
    attack.attack.value = 0;
    attack.defend.value = 3;
    attack.expand.value = 3;
    attack.scout.value = 3;
    attack.id = -1;
    attack.wait_until = 0;
    attack.waits_for = -1;
    return attack;
}

PlanItem build_item(BWAPI::UnitType type) {
    PlanItem item;
    item.kind = PlanItem::BUILD;
    item.build.type = type.getID();
    return item;
}

// No unit takes less than half a unit of supply, so the game's cap (in half units) holds no
// more units than this: a case base that asks one item for more is cut here, so that a count
// read from a file cannot make billions of items_.
constexpr int max_units_per_train_item = WorldState::supply_cap;

int units_to_train(const PlanItem& item) {
    if (item.train.count <= max_units_per_train_item) {
        return item.train.count;
    }
    const std::string text = "WARNING: " + PlanItem::kind_name(item) + " x" +
                             std::to_string(item.train.count) + " is more than the supply cap holds, only " +
                             std::to_string(max_units_per_train_item) + " planned";
    log_info("%s", text.c_str());
    BWAPI::Broodwar->printf("%s", text.c_str());
    return max_units_per_train_item;
}

// Every TRAIN item of more than one unit becomes as many items of one unit, in its place.
std::vector<PlanItem> split_train_items(const std::vector<PlanItem>& plan) {
    std::vector<PlanItem> split;
    for (const PlanItem& item : plan) {
        if (item.kind == PlanItem::TRAIN && item.train.count > 1) {
            PlanItem single = item;
            single.train.count = 1;
            split.insert(split.end(), static_cast<size_t>(units_to_train(item)), single);
        } else {
            split.push_back(item);
        }
    }
    return split;
}

} // namespace

void PlanExecutor::preprocess_plan(std::vector<PlanItem> plan) {
    if (plan.empty()) {
        throw std::out_of_range("Cannot preprocess an empty plan");
    }
    if (!closes_plan(plan.back().kind)) {
        plan.push_back(closing_attack(plan.back()));
    }
    for (const PlanItem& item : split_train_items(plan)) {
        preprocess_item(item);
    }
}

void PlanExecutor::preprocess_item(const PlanItem& item) {
    if (!names_own_product(item)) {
        // A case base may name any type id: a Terran building or an unknown unit would bring
        // prerequisites the agent cannot build and an item that never becomes executable.
        const std::string text =
            "WARNING: " + PlanItem::kind_name(item) + " is nothing the agent makes, left out";
        log_info("%s", text.c_str());
        BWAPI::Broodwar->printf("%s", text.c_str());
        return;
    }
    std::vector<BWAPI::UnitType> prerequisites = item_prerequisites(item);
    if (WorldState::plan_item_cost(item).gas > 0) {
        prerequisites.insert(prerequisites.begin(), BWAPI::UnitTypes::Protoss_Assimilator);
    }
    if (!check_supply(item) || is_excessive(item)) {
        return;
    }
    drop_existing_types(prerequisites);
    drop_planned_types(items_.begin(), items_.end(), prerequisites);
    add_dependencies(prerequisites);
    add_item(item, static_cast<int>(items_.size()));
}

bool PlanExecutor::check_supply(const PlanItem& item) {
    const long long free_half = WorldState::free_half_supply();
    // The listed items' need is in whole units: compare it in half units, as the host counts.
    const long long need_half = 2LL * total_cost(items_.begin(), items_.end()).supply;
    // At the game's supply cap a Pylon adds nothing.
    const bool at_cap = WorldState::supply_at_cap();
    if (need_half > free_half && !at_cap) {
        add_item(build_item(BWAPI::UnitTypes::Protoss_Pylon), static_cast<int>(items_.size()));
    } else if ((at_cap || free_half > need_half + 2LL * spare_supply) &&
               builds(item, BWAPI::UnitTypes::Protoss_Pylon)) {
        BWAPI::Broodwar->printf("Skipping excessive pylon");
        return false;
    }
    return true;
}

long long PlanExecutor::listed_units_half_supply() const {
    long long listed_half = 0;
    for (const PlanItem& listed : items_) {
        if (listed.kind == PlanItem::TRAIN) {
            listed_half += 2LL * WorldState::plan_item_cost(listed).supply;
        }
    }
    return listed_half;
}

bool PlanExecutor::is_excessive(const PlanItem& item) {
    // A TRAIN item whose unit, after the units listed before it, would take the own supply
    // beyond the game's cap.
    if (item.kind == PlanItem::TRAIN &&
        WorldState::beyond_supply_cap(BWAPI::UnitType(item.train.type), listed_units_half_supply())) {
        // It could only wait for units to die; the attack that waits on it would go with it.
        BWAPI::Broodwar->printf("Skipping unit beyond the supply cap");
        return true;
    }
    if (trains(item, BWAPI::UnitTypes::Protoss_Probe)) {
        const MyUnitGroup own = WorldState::all_units().mine();
        const long long nexuses = own.of_type(BWAPI::UnitTypes::Protoss_Nexus).size();
        if (own.workers().size() > workers_per_nexus * nexuses) {
            BWAPI::Broodwar->printf("Skipping excessive probe");
            return true;
        }
    }
    if (builds(item, BWAPI::UnitTypes::Protoss_Assimilator) && !WorldState::geyser_available()) {
        BWAPI::Broodwar->printf("Skipping excessive assimilator");
        return true;
    }
    if (item.kind == PlanItem::EXPAND) {
        // Kept and left out in turn, counting across plans.
        skip_next_expand_ = !skip_next_expand_;
        return !skip_next_expand_;
    }
    return false;
}

std::vector<BWAPI::UnitType> PlanExecutor::item_prerequisites(const PlanItem& item) {
    std::vector<BWAPI::UnitType> prerequisites;
    if (item.kind == PlanItem::BUILD) {
        prerequisites = WorldState::requirements_of(BWAPI::UnitType(item.build.type));
    } else if (item.kind == PlanItem::TRAIN) {
        prerequisites = WorldState::requirements_of(BWAPI::UnitType(item.train.type));
    }
    // A unit among the requirements (the High Templar of an Archon, the Reaver of a Scarab)
    // is trained, not built: a BUILD item could never make it.
    prerequisites.erase(std::remove_if(prerequisites.begin(), prerequisites.end(),
                                       [](BWAPI::UnitType type) { return !type.isBuilding(); }),
                        prerequisites.end());
    return prerequisites;
}

void PlanExecutor::drop_existing_types(std::vector<BWAPI::UnitType>& types) {
    for (auto it = types.begin(); it != types.end();) {
        if (WorldState::any_player_has(*it)) {
            log_info("Removing dependency %s [DONE]", it->getName().c_str());
            it = types.erase(it);
        } else {
            ++it;
        }
    }
}

void PlanExecutor::drop_planned_types(Items::const_iterator first, Items::const_iterator last,
                                      std::vector<BWAPI::UnitType>& types) {
    for (auto it = first; it != last; ++it) {
        if (it->kind == PlanItem::BUILD) {
            const BWAPI::UnitType planned(it->build.type);
            types.erase(std::remove(types.begin(), types.end(), planned), types.end());
        }
    }
}

void PlanExecutor::add_dependencies(const std::vector<BWAPI::UnitType>& types) {
    for (BWAPI::UnitType type : types) {
        BWAPI::Broodwar->printf("Adding a dependency: %s", type.getName().c_str());
        add_item(build_item(type), static_cast<int>(items_.size()));
    }
}

void PlanExecutor::add_item(const PlanItem& item, int index) {
    if (trains(item, BWAPI::UnitTypes::Protoss_Archon) || trains(item, BWAPI::UnitTypes::Protoss_Scarab)) {
        return; // archons come from merged templars, scarabs from their reaver
    }
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    const auto position = items_.begin() + index;
    PlanItem& inserted = *items_.insert(position, item);
    inserted.id = WorldState::instance().next_id();
    try {
        const int waits_for = wait_for_id(inserted, index);
        items_[static_cast<size_t>(index)].waits_for = waits_for;
    } catch (...) {
        items_.erase(items_.begin() + index);
        throw;
    }
}

int PlanExecutor::wait_for_id(const PlanItem& item, int index) const {
    switch (item.kind) {
    case PlanItem::BUILD:
        return build_wait_id(BWAPI::UnitType(item.build.type), index);
    case PlanItem::TRAIN:
        return train_wait_id(BWAPI::UnitType(item.train.type), index);
    case PlanItem::ATTACK:
    case PlanItem::EXPAND:
    case PlanItem::SCOUT:
        // They follow whatever was listed just before them.
        return index > 0 && index <= static_cast<int>(items_.size())
                   ? items_[static_cast<size_t>(index - 1)].id
                   : -1;
    default:
        return -1;
    }
}

int PlanExecutor::build_wait_id(BWAPI::UnitType type, int index) const {
    const std::vector<BWAPI::UnitType> missing = WorldState::missing_requirements(type);
    if (WorldState::all_present(missing)) {
        return -1;
    }
    const BWAPI::UnitType first_missing = missing.front();
    const size_t before = std::min(items_.size(), static_cast<size_t>(std::max(index, 0)));
    for (size_t i = 0; i < before; ++i) {
        if (builds(items_[i], first_missing)) {
            return items_[i].id;
        }
    }
    return -1;
}

int PlanExecutor::train_wait_id(BWAPI::UnitType type, int index) const {
    std::vector<BWAPI::UnitType> missing = WorldState::missing_requirements(type);
    if (WorldState::all_present(missing)) {
        return -1;
    }
    int latest = -1;
    const size_t before = std::min(items_.size(), static_cast<size_t>(std::max(index, 0)));
    for (size_t i = 0; i < before; ++i) {
        if (items_[i].kind != PlanItem::BUILD) {
            continue;
        }
        auto covered = std::find(missing.begin(), missing.end(), BWAPI::UnitType(items_[i].build.type));
        if (covered != missing.end()) {
            missing.erase(covered);
            latest = items_[i].id;
        }
    }
    if (!missing.empty()) {
        throw std::runtime_error("Cannot train: " + type.getName());
    }
    return latest;
}

} // namespace vorn
