/*
 * Tests a plan item's kind and stored type id against a unit type, for BUILD and TRAIN items.
 */
#include "executive/ItemKinds.h"

namespace vorn {

bool builds(const PlanItem& item, BWAPI::UnitType type) {
    return item.kind == PlanItem::BUILD && item.build.type == type.getID();
}

bool trains(const PlanItem& item, BWAPI::UnitType type) {
    return item.kind == PlanItem::TRAIN && item.train.type == type.getID();
}

} // namespace vorn
