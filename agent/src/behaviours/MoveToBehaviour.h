#pragma once
#include <BWAPI/Position.h>

#include "behaviours/GroupMovement.h"
#include "behaviours/IBehaviour.h"

namespace vorn {

// Moves a group to a position. Succeeds when every unit is within 320 pixels of it or cannot
// get closer; fails for an invalid position, when no unit is left, or when a unit has stopped
// short with no ground path to the position. A unit that stopped short is ordered again, unless
// it got no closer since its last order (ArrivalWatch).
struct MoveToBehaviour : IBehaviour {
    MoveToBehaviour(MyUnitGroup units, BWAPI::Position target);

    void draw() override;
    BehaviourResult update() override;
    void on_start() override;

    BWAPI::Position target;

private:
    ArrivalWatch watch{arrival_distance};
};

} // namespace vorn
