#pragma once
#include <BWAPI/Position.h>

#include "behaviours/TargetMoveBehaviour.h"

namespace vorn {

// Attack-moves a group to a position (TargetMoveBehaviour), so the units fight what they meet
// on the way. A unit idle short of the target is ordered again.
struct AttackMoveToBehaviour : TargetMoveBehaviour {
    AttackMoveToBehaviour(MyUnitGroup units, BWAPI::Position target);

    BehaviourResult update() override;
    void on_start() override;
    // Units given on the way are sent too.
    void units_added(const MyUnitGroup& added) override;

protected:
    void order(BWAPI::Unit* unit) override;
    bool waiting(const BWAPI::Unit* unit) const override;
};

} // namespace vorn
