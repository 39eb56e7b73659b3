#pragma once
#include <string>

#include <BWAPI/Position.h>

#include "behaviours/GroupMovement.h"
#include "behaviours/IBehaviour.h"
#include "behaviours/SquadFight.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// A squad attack. The squad attack-moves to its target position and fights what comes within
// the sight of any of its units on the way, as far as a leash from where the fight began:
// enemies that fight come first, nearest first, and the squad attack-moves onto them (each unit
// picks its enemy as the game's attack-move does); with none of those in sight it focuses the
// others one at a time, cheapest and closest first. With no enemy in sight and nothing
// of the enemy left to find at its target (the world state's enemy search), or once it stands
// at the target, it goes on to the next place where the enemy was seen or may be. It succeeds
// when the whole squad stands idle at its target (or as near as it can get) and the enemy
// search knows of nowhere else to go; it fails when no unit is left, and when the enemy
// fighters in sight outmatch it: then it hands its units back (UnitsReleased) to wait at home.
struct AttackBehaviour : IBehaviour {
    AttackBehaviour(MyUnitGroup units, BWAPI::Position target);

    void draw() override;
    // "Attack: [<units>, <targets>]".
    std::string name() override;
    BehaviourResult update() override;
    void on_start() override;
    void units_added(const MyUnitGroup& added) override;

    // The enemies strictly within the sight range of a unit of the squad and within the leash
    // (SquadFight), best first.
    MyUnitGroup select_targets();
    // The fighters (armed, not workers) by their distance to the nearest unit of the squad,
    // then the others by ascending target_score.
    MyUnitGroup order_targets(const MyUnitGroup& candidates);
    // Price (gas weighing 1.25) plus half the mean distance to the squad: lower is better.
    float target_score(const BWAPI::Unit* candidate);

    std::string label;
    MyUnitGroup targets;
    int scan_countdown = 1; // the first update scans
    bool en_route = true;   // heading for the target position, no enemy seen since the order
    BWAPI::Position target;
    SquadFight fight; // what the squad does about the enemy fighters it meets

private:
    // Whether the enemy fighters in sight are worth so much more than the squad that it would
    // only die there.
    bool outmatched() const;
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
