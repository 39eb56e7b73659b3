#pragma once
#include "units/MyUnitGroup.h"

namespace vorn {

// Whether a group of the own army leaving home now can win where it goes: its fighting value
// against every enemy fighter known (what the scout and the army have seen and not seen die)
// comes to launch_margin times theirs against it, so that the composition counts as well as
// the numbers (fighting_value_against). With the supply near the cap it goes whatever it
// meets: the army can grow no more.
bool can_win(const MyUnitGroup& group);

constexpr double launch_margin = 1.3;
// Supply used (the host's half units) from which the army goes whatever it meets.
constexpr int supply_to_go_anyway = 360;

} // namespace vorn
