#pragma once
#include <functional>
#include <vector>

#include <BWAPI/UnitType.h>

namespace vorn {

// The types a type needs directly. Passed in rather than read from the type table, so that the
// closure can be checked on a made-up tech tree.
using DirectRequirements = std::function<std::vector<BWAPI::UnitType>(BWAPI::UnitType)>;

// Closes the direct requirements of a type over the requirements of its requirements. The
// list starts with the type's direct requirements in their order; the direct requirements of
// each type processed are inserted right behind it (each later one in front of the earlier
// ones), and a type met again moves behind the type that needs it. So every type occurs once
// and stands before each of its own prerequisites.
std::vector<BWAPI::UnitType> close_requirements(BWAPI::UnitType type, const DirectRequirements& direct);

} // namespace vorn
