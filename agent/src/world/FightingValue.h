#pragma once
#include <BWAPI/UnitType.h>

#include "units/MyUnitGroup.h"

namespace vorn {

// How much a unit weighs in a fight: the square root of what it can take (hit points and
// shields) times the damage it deals a frame. Summed over a group it compares armies as the
// square law of fights does (twice the units, four times the fight in them); 0 for a unit
// without a weapon.
double fighting_value(BWAPI::UnitType type);
// The sum over the living, completed units of the group.
double fighting_value(const MyUnitGroup& units);

// A weapon against ground units (Reavers and Carriers through their scarabs and interceptors).
bool is_armed(BWAPI::UnitType type);
// Armed and not a worker: what threatens a squad or a base.
bool is_fighter(BWAPI::UnitType type);

} // namespace vorn
