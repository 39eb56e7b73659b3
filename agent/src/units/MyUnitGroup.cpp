/*
 * A group is a plain vector of unit pointers; add and remove search it linearly, which keeps add
 * from making repeats. Every query runs the private filter template, which copies the kept
 * pointers into a new group in order. add_all and remove_all iterate a copy of the other group, so
 * the group itself may be passed. The player filters read the game's self or enemy once per call.
 * first_of_type_since reads the creation frame from the UnitInfo attached to the unit.
 */
#include "units/MyUnitGroup.h"

#include <algorithm>
#include <stdexcept>

#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

#include "pluginlib/Log.h"
#include "units/UnitInfo.h"

namespace vorn {

MyUnitGroup::MyUnitGroup(BWAPI::Unit* unit) : units{unit} {}

unsigned int MyUnitGroup::size() const {
    return static_cast<unsigned int>(units.size());
}

BWAPI::Unit* MyUnitGroup::at(unsigned int index) const {
    if (index < size()) {
        return units[index];
    }
    log_info("ERROR: Tried to access index at %d, size is %d", static_cast<int>(index),
             static_cast<int>(size()));
    throw std::runtime_error("Invalid index in MyUnitGroup::at()");
}

bool MyUnitGroup::contains(const BWAPI::Unit* unit) const {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

bool MyUnitGroup::has_type(BWAPI::UnitType type) const {
    return std::any_of(units.begin(), units.end(),
                       [&](const BWAPI::Unit* u) { return u->getType().getID() == type.getID(); });
}

bool MyUnitGroup::has_selected_unit() const {
    const BWAPI::UnitSet selected = BWAPI::Broodwar->getSelectedUnits();
    // Each selected unit is searched for in the group, so the cost is the group's size times the
    // selection's size.
    return std::any_of(selected.begin(), selected.end(), [&](const BWAPI::Unit* u) { return contains(u); });
}

void MyUnitGroup::add(BWAPI::Unit* unit) {
    if (!contains(unit)) {
        units.push_back(unit);
    }
}

void MyUnitGroup::add_all(const MyUnitGroup& other) {
    // Copying first keeps the loop valid when other is this group, since add may grow the vector
    // being iterated.
    const std::vector<BWAPI::Unit*> snapshot = other.units;
    for (BWAPI::Unit* unit : snapshot) {
        add(unit);
    }
}

void MyUnitGroup::remove(const BWAPI::Unit* unit) {
    auto found = std::find(units.begin(), units.end(), unit);
    if (found != units.end()) {
        units.erase(found);
    }
}

void MyUnitGroup::remove_all(const MyUnitGroup& other) {
    const std::vector<BWAPI::Unit*> snapshot = other.units;
    for (const BWAPI::Unit* unit : snapshot) {
        remove(unit);
    }
}

MyUnitGroup MyUnitGroup::remove_dead() {
    // The null test comes before the hit points are read, so null entries count as dead instead of
    // being dereferenced.
    MyUnitGroup dead = filter([](const BWAPI::Unit* u) { return !u || u->getHitPoints() < 1; });
    remove_all(dead);
    return dead;
}

template <class Keep>
MyUnitGroup MyUnitGroup::filter(Keep keep) const {
    MyUnitGroup kept;
    for (BWAPI::Unit* unit : units) {
        if (keep(unit)) {
            kept.units.push_back(unit);
        }
    }
    return kept;
}

MyUnitGroup MyUnitGroup::of_type(BWAPI::UnitType type) const {
    return filter([&](const BWAPI::Unit* u) { return u->getType().getID() == type.getID(); });
}

MyUnitGroup MyUnitGroup::mineral_fields() const {
    return of_type(BWAPI::UnitTypes::Resource_Mineral_Field);
}

MyUnitGroup MyUnitGroup::builders_of(BWAPI::UnitType type) const {
    // whatBuilds gives the builder type together with how many of it are needed; only the type is
    // used.
    return of_type(type.whatBuilds().first);
}

MyUnitGroup MyUnitGroup::upgraders_of(BWAPI::UpgradeType upgrade) const {
    return of_type(upgrade.whatUpgrades());
}

MyUnitGroup MyUnitGroup::mine() const {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    return filter([&](const BWAPI::Unit* u) { return u->getPlayer() == self; });
}

MyUnitGroup MyUnitGroup::enemy() const {
    const BWAPI::Player* enemy = BWAPI::Broodwar->enemy();
    return filter([&](const BWAPI::Unit* u) { return u->getPlayer() == enemy; });
}

MyUnitGroup MyUnitGroup::workers() const {
    return filter([](const BWAPI::Unit* u) { return u->getType().isWorker(); });
}

MyUnitGroup MyUnitGroup::buildings() const {
    return filter([](const BWAPI::Unit* u) { return u->getType().isBuilding(); });
}

MyUnitGroup MyUnitGroup::completed() const {
    return filter([](const BWAPI::Unit* u) { return u->isCompleted(); });
}

MyUnitGroup MyUnitGroup::not_being_constructed() const {
    return filter([](const BWAPI::Unit* u) { return !u->isBeingConstructed(); });
}

MyUnitGroup MyUnitGroup::not_training() const {
    return filter([](const BWAPI::Unit* u) { return !u->isTraining(); });
}

MyUnitGroup MyUnitGroup::not_upgrading() const {
    return filter([](const BWAPI::Unit* u) { return !u->isUpgrading(); });
}

MyUnitGroup MyUnitGroup::in_radius(BWAPI::Position position, int radius) const {
    return filter([&](const BWAPI::Unit* u) { return u->getDistance(position) < radius; });
}

MyUnitGroup MyUnitGroup::first_of_type_since(BWAPI::UnitType type, int frame) const {
    // The first match in group order is returned, which need not be the earliest created unit of
    // the type.
    for (BWAPI::Unit* unit : units) {
        const UnitInfo* info = unit_info(unit);
        // For example, with frame 500 a unit whose record says 500 is kept and one whose record
        // says 499 is skipped.
        if (info && unit->getType().getID() == type.getID() && info->created >= frame) {
            return MyUnitGroup(unit);
        }
    }
    return MyUnitGroup();
}

MyUnitGroup MyUnitGroup::combat_units() const {
    // Workers and buildings are found in this group and removed from the copy. Then the copy's
    // dead units are taken out, and the dead group that remove_dead returns is dropped.
    MyUnitGroup combat = *this;
    combat.remove_all(workers());
    combat.remove_all(buildings());
    combat.remove_dead();
    return combat;
}

} // namespace vorn
