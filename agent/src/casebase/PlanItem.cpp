#include "casebase/PlanItem.h"

namespace vorn {

bool PlanItem::operator==(const PlanItem& other) const {
    if (kind != other.kind) {
        return false;
    }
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
    return false;
}

} // namespace vorn
