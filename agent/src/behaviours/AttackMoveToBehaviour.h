#pragma once
#include <BWAPI/Position.h>

#include "behaviours/SquadFight.h"
#include "behaviours/TargetMoveBehaviour.h"

namespace vorn {

// Attack-moves a group to a position (TargetMoveBehaviour), so the units fight what they meet
// on the way: every few updates it looks with the sight of every unit, and the whole group turns
// onto the enemy fighters it sees within a leash (SquadFight), then goes on. A unit idle short of
// the target is ordered again.
struct AttackMoveToBehaviour : TargetMoveBehaviour {
    AttackMoveToBehaviour(MyUnitGroup units, BWAPI::Position target);

    BehaviourResult update() override;
    void on_start() override;
    // Units given on the way are sent too.
    void units_added(const MyUnitGroup& added) override;

    SquadFight fight;

protected:
    void order(BWAPI::Unit* unit) override;
    bool waiting(const BWAPI::Unit* unit) const override;

private:
    // Whether the group fights now; it then goes nowhere else.
    bool fights();

    int scan_countdown = 1;       // the first update looks
    BWAPI::Unit* enemy = nullptr; // the fighter the group turned onto, while it lives
};

} // namespace vorn
