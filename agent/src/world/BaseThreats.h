#pragma once
#include "units/MyUnitGroup.h"

namespace vorn {

// Enemy fighters this close to an own building, or to where the army waits at home, attack a
// base.
constexpr int guard_radius = 320;

// The enemy fighters (armed, not workers) in sight that attack a base: within guard_radius of
// an own building (the main's, a natural's) or of the rally point inside the main.
MyUnitGroup threats_to_bases();

} // namespace vorn
