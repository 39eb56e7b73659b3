#pragma once
#include <BWAPI/Position.h>

#include "behaviours/IBehaviour.h"

namespace vorn {

// Attack-moves a group to a position, so the units fight what they meet on the way.
// Succeeds when every unit is within 320 pixels of it; fails for an invalid position, when no
// unit is left, or when a unit has stopped short with no ground path to the position. An idle
// unit is ordered again.
struct AttackMoveToBehaviour : IBehaviour {
    AttackMoveToBehaviour(MyUnitGroup units, BWAPI::Position target);

    void draw() override;
    BehaviourResult update() override;
    void on_start() override;

    BWAPI::Position target;

private:
    MyUnitGroup ordered; // units this behaviour has sent, so idling means they gave up
};

} // namespace vorn
