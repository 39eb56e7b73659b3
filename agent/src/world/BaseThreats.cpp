/*
 * Finds the enemy fighters near an own building or near the rally point. It first filters all
 * enemy units down to fighters and returns early when there are none, so buildings and the rally
 * point are fetched only when needed.
 */
#include "world/BaseThreats.h"

#include <algorithm>

#include <BWAPI/Unit.h>

#include "world/FightingValue.h"
#include "world/WorldState.h"

namespace vorn {

MyUnitGroup threats_to_bases() {
    const MyUnitGroup& everyone = WorldState::all_units();
    MyUnitGroup fighters;
    for (BWAPI::Unit* enemy : everyone.enemy().units) {
        if (is_fighter(enemy->getType())) {
            fighters.add(enemy);
        }
    }
    if (fighters.size() == 0) {
        return fighters;
    }
    const MyUnitGroup buildings = everyone.mine().buildings();
    const BWAPI::Position rally = WorldState::instance().rally_point();
    MyUnitGroup threats;
    for (BWAPI::Unit* enemy : fighters.units) {
        const BWAPI::Position at = enemy->getPosition();
        const bool near_building =
            std::any_of(buildings.units.begin(), buildings.units.end(), [&](const BWAPI::Unit* building) {
                // Measured from each building to the enemy's position; exactly guard_radius still
                // counts.
                return building->getDistance(at) <= guard_radius;
            });
        // An invalid rally point is skipped, so only buildings decide in that case.
        if (near_building || (rally.isValid() && at.getDistance(rally) <= guard_radius)) {
            threats.add(enemy);
        }
    }
    return threats;
}

} // namespace vorn
