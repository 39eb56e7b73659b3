/*
 * Maps race ids to names and to each race's worker, centre, refinery and supply provider, and
 * finds a race by its name without regard to case.
 */
#include <BWAPI/Race.h>
#include <BWAPI/UnitType.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace BWAPI {

namespace {
// Names in id order, so an id indexes its name directly; getName makes no bounds check.
const std::array<std::string, Race::count>& race_names() {
    static const std::array<std::string, Race::count> names = {
        "Zerg", "Terran", "Protoss", "Other", "Unused", "Select", "Random", "None", "Unknown"};
    return names;
}

// Converts through unsigned char, since std::tolower is undefined for negative char values.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

const std::string& Race::getName() const {
    return race_names()[id_];
}

// Ids 0 to 2 are Zerg, Terran and Protoss, as in the name table; every other race, Random
// included, has no worker.
UnitType Race::getWorker() const {
    switch (id_) {
    case 0:
        return UnitTypes::Zerg_Drone;
    case 1:
        return UnitTypes::Terran_SCV;
    case 2:
        return UnitTypes::Protoss_Probe;
    default:
        return UnitTypes::None;
    }
}

UnitType Race::getCenter() const {
    switch (id_) {
    case 0:
        return UnitTypes::Zerg_Hatchery;
    case 1:
        return UnitTypes::Terran_Command_Center;
    case 2:
        return UnitTypes::Protoss_Nexus;
    default:
        return UnitTypes::None;
    }
}

UnitType Race::getRefinery() const {
    switch (id_) {
    case 0:
        return UnitTypes::Zerg_Extractor;
    case 1:
        return UnitTypes::Terran_Refinery;
    case 2:
        return UnitTypes::Protoss_Assimilator;
    default:
        return UnitTypes::None;
    }
}

UnitType Race::getSupplyProvider() const {
    switch (id_) {
    case 0:
        return UnitTypes::Zerg_Overlord;
    case 1:
        return UnitTypes::Terran_Supply_Depot;
    case 2:
        return UnitTypes::Protoss_Pylon;
    default:
        return UnitTypes::None;
    }
}

// Compares lower-cased names, so "protoss" gives Protoss; a name matching none gives Unknown, as
// does "unknown" itself.
Race Races::getRace(const std::string& name) {
    const auto& names = race_names();
    for (int id = 0; id < Race::count; ++id) {
        if (lower(names[id]) == lower(name)) {
            return Race(id);
        }
    }
    return Races::Unknown;
}

} // namespace BWAPI
