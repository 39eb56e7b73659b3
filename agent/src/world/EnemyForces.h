#pragma once
#include <map>
#include <vector>

#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

#include "units/MyUnitGroup.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// The enemy's army as far as the own units have seen it: every enemy fighter (armed, not a
// worker) once seen, with where and when it was last seen, until it is destroyed. Units
// never seen are not known: what the scout and the army saw is all there is.
class EnemyForces {
public:
    struct Sighting {
        BWAPI::UnitType type;
        BWAPI::Position position;
        int frame;
    };

    // The enemy units in sight now; the fighters among them are remembered or updated.
    void observe(const MyUnitGroup& enemy_units, int frame);
    // A unit was destroyed, seen or not: it is forgotten.
    void destroyed(const BWAPI::Unit* unit);

    // The fighting value of every fighter remembered.
    double strength() const;
    // The same for those last seen within the radius of the position.
    double strength_near(BWAPI::Position position, int radius) const;
    // The types of the fighters remembered, one entry a unit.
    std::vector<BWAPI::UnitType> types() const;
    std::size_t size() const { return fighters.size(); }
    const std::map<int, Sighting>& known() const { return fighters; }

private:
    std::map<int, Sighting> fighters; // by unit id
};

} // namespace vorn
