/*
 * Compares plan items by kind and by the one record of that kind. Also turns an item into its
 * on-screen text, using BWAPI's unit and upgrade type names.
 */
#include "casebase/PlanItem.h"

#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

namespace vorn {

bool PlanItem::operator==(const PlanItem& other) const {
    if (kind != other.kind) {
        return false;
    }
    // Only the record belonging to the kind is compared; the other six records may differ.
    switch (kind) {
    case BUILD:
        return build.type == other.build.type;
    case TRAIN:
        return train.type == other.train.type && train.count == other.train.count;
    case UPGRADE:
        return upgrade.type == other.upgrade.type;
    case ATTACK:
        return attack.value == other.attack.value;
    case DEFEND:
        return defend.value == other.defend.value;
    case EXPAND:
        return expand.value == other.expand.value;
    case SCOUT:
        return scout.value == other.scout.value;
    }
    // Reached only for a kind outside BUILD..SCOUT, which therefore never compares equal, not even
    // to itself.
    return false;
}

std::string PlanItem::kind_name(const PlanItem& item) {
    switch (item.kind) {
    case BUILD:
        return "Build " + BWAPI::UnitType(item.build.type).getName();
    case TRAIN:
        return "Train " + BWAPI::UnitType(item.train.type).getName();
    case UPGRADE:
        return "Upgrade " + BWAPI::UpgradeType(item.upgrade.type).getName();
    case ATTACK:
        return "Attack";
    case DEFEND:
        return "Defend";
    case EXPAND:
        return "Expand";
    case SCOUT:
        return "Scout";
    }
    return "UNKNOWN";
}

} // namespace vorn
