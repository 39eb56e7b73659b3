#include "world/EnemyForces.h"

#include <BWAPI/Unit.h>

#include "world/FightingValue.h"

namespace vorn {

// Keeps a map from unit id to the last sighting of each enemy fighter: observe adds or overwrites
// entries for units in sight, and destroyed removes them. The queries sum fighting_value over the
// stored types.
void EnemyForces::observe(const MyUnitGroup& enemy_units, int frame) {
    for (const BWAPI::Unit* unit : enemy_units.units) {
        // Null, dead and non-fighting units are skipped; a unit seen again replaces its entry, so
        // each id counts once.
        if (unit && unit->getHitPoints() > 0 && is_fighter(unit->getType())) {
            fighters[unit->getID()] = {unit->getType(), unit->getPosition(), frame};
        }
    }
}

void EnemyForces::destroyed(const BWAPI::Unit* unit) {
    if (unit) {
        fighters.erase(unit->getID());
    }
}

double EnemyForces::strength() const {
    double sum = 0;
    for (const auto& [id, sighting] : fighters) {
        sum += fighting_value(sighting.type);
    }
    return sum;
}

std::vector<BWAPI::UnitType> EnemyForces::types() const {
    std::vector<BWAPI::UnitType> all;
    for (const auto& [id, sighting] : fighters) {
        all.push_back(sighting.type);
    }
    return all;
}

double EnemyForces::strength_near(BWAPI::Position position, int radius) const {
    double sum = 0;
    for (const auto& [id, sighting] : fighters) {
        // Uses the last position seen, which an out-of-sight unit may since have left.
        if (sighting.position.getDistance(position) <= radius) {
            sum += fighting_value(sighting.type);
        }
    }
    return sum;
}

} // namespace vorn
