#pragma once
#include <BWAPI/Position.h>

#include "behaviours/GroupMovement.h"
#include "behaviours/IBehaviour.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// What a move and an attack-move to a position share. Succeeds when every unit is within 320
// pixels of the target or cannot get closer; fails for an invalid target, when no unit is left,
// or when a unit has stopped short with no ground path to the target. A unit that waits short of
// it is ordered again, unless it got no closer since its last order (ArrivalWatch). The kinds
// differ in the order they give and in what waiting means.
struct TargetMoveBehaviour : IBehaviour {
    TargetMoveBehaviour(MyUnitGroup units, BWAPI::Position target);

    void draw() override;
    BehaviourResult update() override;
    // The living units get their first order.
    void on_start() override;

    BWAPI::Position target;

protected:
    // Orders the unit towards the target.
    virtual void order(BWAPI::Unit* unit) = 0;
    // Whether the unit stands without the order (one short of the target is ordered again).
    virtual bool waiting(const BWAPI::Unit* unit) const = 0;
    // Orders the unit and notes that it was sent.
    void send(BWAPI::Unit* unit);

private:
    ArrivalWatch watch{arrival_distance};
};

} // namespace vorn
