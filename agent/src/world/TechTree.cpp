#include "world/Requirements.h"
#include "world/WorldState.h"

namespace vorn {

std::vector<BWAPI::UnitType> WorldState::direct_requirements(BWAPI::UnitType type) {
    std::vector<BWAPI::UnitType> result;
    for (const auto& [required, count] : type.requiredUnits()) {
        if (!required.isWorker()) {
            result.push_back(required);
        }
    }
    return result;
}

std::vector<BWAPI::UnitType> WorldState::requirements_of(BWAPI::UnitType type) {
    return close_requirements(type, &WorldState::direct_requirements);
}

std::vector<BWAPI::UnitType> WorldState::missing_requirements(BWAPI::UnitType type) {
    const MyUnitGroup& all = all_units();
    std::vector<BWAPI::UnitType> missing;
    for (const auto& [required, count] : type.requiredUnits()) {
        if (all.of_type(required).size() == 0) {
            missing.push_back(required);
        }
    }
    return missing;
}

bool WorldState::all_present(const std::vector<BWAPI::UnitType>& types) {
    if (types.empty()) {
        return true;
    }
    const MyUnitGroup& all = all_units();
    for (BWAPI::UnitType type : types) {
        if (all.of_type(type).size() == 0) {
            return false;
        }
    }
    return true;
}

} // namespace vorn
