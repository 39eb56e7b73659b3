#pragma once
// Plan items as cases and the planner hold them, and the ids of items and messages.
#include <vector>

#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include "casebase/PlanItem.h"

namespace testsupport {

inline vorn::PlanItem item_of(vorn::PlanItem::Kind kind, int id = -1, int waits_for = -1) {
    vorn::PlanItem item;
    item.kind = kind;
    item.id = id;
    item.waits_for = waits_for;
    return item;
}

inline vorn::PlanItem build_of(BWAPI::UnitType type, int id = -1, int waits_for = -1) {
    vorn::PlanItem item = item_of(vorn::PlanItem::BUILD, id, waits_for);
    item.build.type = type.getID();
    return item;
}

inline vorn::PlanItem train_of(BWAPI::UnitType type, int count = 1, int id = -1, int waits_for = -1) {
    vorn::PlanItem item = item_of(vorn::PlanItem::TRAIN, id, waits_for);
    item.train.type = type.getID();
    item.train.count = count;
    return item;
}

inline vorn::PlanItem upgrade_of(BWAPI::UpgradeType type) {
    vorn::PlanItem item = item_of(vorn::PlanItem::UPGRADE);
    item.upgrade.type = type.getID();
    return item;
}

// The ids of plan items, or of messages.
template <class WithId>
std::vector<int> ids_of(const std::vector<WithId>& items) {
    std::vector<int> ids;
    for (const WithId& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

} // namespace testsupport
