#pragma once
#include <BWAPI/Position.h>

namespace vorn {

// Where an attack squad gathers before it attacks the target: beyond the first chokepoint of
// the target's region, on the side away from the target. The target itself while the terrain
// analysis has not finished, when the target's tile lies in no region or its region has no
// chokepoint, and when the point beyond lies off the map or where no ground path from the
// target leads.
BWAPI::Position attack_staging_point(BWAPI::Position target);

// centre + (centre - target) / 2, each coordinate rounded toward zero: on the far side of the
// chokepoint, at half the target's distance from it.
BWAPI::Position staging_point_beyond(BWAPI::Position target, BWAPI::Position chokepoint_centre);

} // namespace vorn
