#pragma once
#include <map>

#include <BWAPI/Position.h>

#include "units/MyUnitGroup.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// A look for enemies walks every unit of the game, so a squad looks only every this many
// updates: often enough that two armies walking toward each other cannot pass between two looks.
constexpr int squad_scan_interval = 16;

// What a squad on its way does about the enemies it meets. It looks with the sight of every
// one of its units, not only the first's, and fights the enemies it sees as far as a leash:
// within `leash` of where the fight began, or of the squad's destination. Against enemy
// fighters the whole squad attack-moves onto the nearest of them, so that each unit picks its
// enemy as the game's attack-move does; once none is left in sight the units sent to fight go
// on to the destination. The attack and the attack-move behaviours share it.
class SquadFight {
public:
    // The enemies within the sight range of a unit of the squad and within the leash: the
    // fighters (armed, not workers) by their distance to the nearest unit of the squad, then the
    // others in the order the host lists them. Begins a fight where the squad's first unit
    // stands when it finds enemies and none was under way; ends it after calm_scans looks
    // without any.
    MyUnitGroup enemies_in_sight(const MyUnitGroup& squad, BWAPI::Position destination);
    // Every unit attack-moves onto the enemy, unless it is already on its way there (sent to a
    // place within fight_moved of it) and not idle.
    void engage(const MyUnitGroup& squad, const BWAPI::Unit* enemy);
    // Whether units were sent to a fight since disengage: they must head for the destination
    // again once it is over.
    bool engaged() const { return !sent.empty(); }
    void disengage() { sent.clear(); }

    // Where the squad's first unit stood when the fight began; Positions::None between fights.
    BWAPI::Position fight_start = BWAPI::Positions::None;

    // How far from where a fight began (or from the destination) the squad goes after enemies.
    static constexpr double leash = 768;
    // A fight that moved this far is a new place to send the units to.
    static constexpr double fight_moved = 96;
    // Looks without an enemy in sight after which a fight is over.
    static constexpr int calm_scans = 3;

private:
    bool within_leash(BWAPI::Position at, BWAPI::Position destination) const;

    std::map<const BWAPI::Unit*, BWAPI::Position> sent; // where each unit was sent to fight
    int scans_without_enemies = 0;
};

// The first fighter of the ordered enemies, or null.
BWAPI::Unit* first_fighter(const MyUnitGroup& enemies);

} // namespace vorn
