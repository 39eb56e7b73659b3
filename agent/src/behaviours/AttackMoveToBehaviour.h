#pragma once
#include <BWAPI/Position.h>

#include "behaviours/GroupMovement.h"
#include "behaviours/IBehaviour.h"
#include "behaviours/SquadFight.h"

namespace vorn {

// Attack-moves a group to a position, so the units fight what they meet on the way: every few
// updates it looks with the sight of every unit, and the whole group turns onto the enemy
// fighters it sees within a leash (SquadFight), then goes on.
// Succeeds when every unit is within 320 pixels of it or cannot get closer; fails for an
// invalid position, when no unit is left, or when a unit has stopped short with no ground path
// to the position. A unit idle short of it is ordered again, unless it got no closer since its
// last order (ArrivalWatch).
struct AttackMoveToBehaviour : IBehaviour {
    AttackMoveToBehaviour(MyUnitGroup units, BWAPI::Position target);

    void draw() override;
    BehaviourResult update() override;
    void on_start() override;
    // Units given on the way are sent too.
    void units_added(const MyUnitGroup& added) override;

    BWAPI::Position target;
    SquadFight fight;

private:
    // Whether the group fights now; it then goes nowhere else.
    bool fights();

    ArrivalWatch watch{arrival_distance};
    int scan_countdown = 1;       // the first update looks
    BWAPI::Unit* enemy = nullptr; // the fighter the group turned onto, while it lives
};

} // namespace vorn
