/*
 * Answers tech-tree questions. direct_requirements reads a type's required units without workers.
 * requirements_of closes them with close_requirements. The presence checks count the units of
 * every player through all_units.
 */
#include <algorithm>

#include "world/Requirements.h"
#include "world/WorldState.h"

namespace vorn {

std::vector<BWAPI::UnitType> WorldState::direct_requirements(BWAPI::UnitType type) {
    std::vector<BWAPI::UnitType> result;
    // Only the required types are kept; the counts are ignored.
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

bool WorldState::any_player_has(BWAPI::UnitType type) {
    return all_units().of_type(type).size() > 0;
}

std::vector<BWAPI::UnitType> WorldState::missing_requirements(BWAPI::UnitType type) {
    std::vector<BWAPI::UnitType> missing;
    // Workers are not filtered out here, unlike in direct_requirements.
    for (const auto& [required, count] : type.requiredUnits()) {
        if (!any_player_has(required)) {
            missing.push_back(required);
        }
    }
    return missing;
}

bool WorldState::all_present(const std::vector<BWAPI::UnitType>& types) {
    if (types.empty()) {
        return true;
    }
    return std::all_of(types.begin(), types.end(), &WorldState::any_player_has);
}

} // namespace vorn
