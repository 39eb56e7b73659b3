#pragma once
#include <BWAPI/Position.h>

#include "behaviours/TargetMoveBehaviour.h"

namespace vorn {

// Moves a group to a position (TargetMoveBehaviour). A unit that is not moving short of the
// target is ordered again.
struct MoveToBehaviour : TargetMoveBehaviour {
    MoveToBehaviour(MyUnitGroup units, BWAPI::Position target);

protected:
    void order(BWAPI::Unit* unit) override;
    bool waiting(const BWAPI::Unit* unit) const override;
};

} // namespace vorn
