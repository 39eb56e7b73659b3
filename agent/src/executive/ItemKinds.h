#pragma once
#include <BWAPI/UnitType.h>

#include "casebase/PlanItem.h"

namespace vorn {

// Whether a plan item is a BUILD item of the type.
bool builds(const PlanItem& item, BWAPI::UnitType type);
// Whether a plan item is a TRAIN item of the type.
bool trains(const PlanItem& item, BWAPI::UnitType type);

} // namespace vorn
