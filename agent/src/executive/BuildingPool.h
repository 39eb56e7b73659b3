#pragma once
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include "units/MyUnitGroup.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// The executive's own buildings, under construction and finished, and the choice of the
// building that trains a unit or performs an upgrade.
struct BuildingPool {
    // Keeps only the own player's buildings.
    void add_building(BWAPI::Unit* unit);
    // Buildings no longer under construction move to completed.
    void update();
    // At most one living finished building of the producing type: the one whose queue ends
    // first, the earlier one on equal times.
    MyUnitGroup choose_producer(BWAPI::UnitType type) const;
    // At most one living finished building that performs the upgrade: the one whose current
    // upgrade ends first, the earlier one on equal times.
    MyUnitGroup choose_upgrader(BWAPI::UpgradeType upgrade) const;

    MyUnitGroup incomplete;
    MyUnitGroup completed;
};

// Frames until the unit's training queue is through: what is left of the unit in training plus
// the build time of every queued entry, that one included.
int queued_train_time(const BWAPI::Unit* unit);

} // namespace vorn
