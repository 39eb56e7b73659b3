#pragma once
#include <string>

#include <BWAPI/Position.h>

#include "behaviours/GroupMovement.h"
#include "behaviours/IBehaviour.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// A squad attack. The squad attack-moves to its target position; while enemies are in sight
// it focuses them one at a time, cheapest and closest first. With no enemy in sight and nothing
// of the enemy left to find at its target (the world state's enemy search), or once it stands
// at the target, it goes on to the next place where the enemy was seen or may be. It succeeds
// when the whole squad stands idle at its target (or as near as it can get) and the enemy
// search knows of nowhere else to go; it fails when no unit is left.
struct AttackBehaviour : IBehaviour {
    AttackBehaviour(MyUnitGroup units, BWAPI::Position target);

    void draw() override;
    // "Attack: [<units>, <targets>]".
    std::string name() override;
    BehaviourResult update() override;
    void on_start() override;
    void units_added(const MyUnitGroup& added) override;

    // The enemies strictly within the first unit's sight range, best first.
    MyUnitGroup select_targets();
    // The candidates by ascending target_score.
    MyUnitGroup order_targets(const MyUnitGroup& candidates);
    // Price (gas weighing 1.25) plus half the mean distance to the squad: lower is better.
    float target_score(const BWAPI::Unit* candidate);

    std::string label;
    MyUnitGroup targets;
    int scan_countdown = 1; // the first update scans
    bool en_route = true;   // heading for the target position, no enemy seen since the order
    BWAPI::Position target;

private:
    void focus_first_target();
    // With nothing of the enemy left to find at the target, on to the next place to look for it.
    void seek_enemy();
    // Sends the squad to where the enemy search says the enemy is nearest (a building
    // remembered, a place nobody has looked at), unless that is the target; false then.
    bool move_on();
    void attack_move_all(const MyUnitGroup& group);
    // With no enemy in sight, idle units away from the target position head for it again.
    void resume_idle_units();
    bool squad_done() const;

    ArrivalWatch watch; // of the attack-moves to the target
};

} // namespace vorn
