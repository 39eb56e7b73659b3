/*
 * Builds a Gamestate snapshot of the current frame from the game and from all_units, split into
 * the own and the enemy side, and stores it in gamestate_. current_gamestate refreshes it and
 * returns it. Every unit gets one entry, non-buildings and buildings in separate lists, and each
 * base building adds one base entry as well.
 */
#include "world/WorldState.h"

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Race.h>
#include <BWAPI/Unit.h>

#include "casebase/CaseFlags.h"

namespace vorn {

namespace {

int race_id(const BWAPI::Player* player) {
    return player ? player->getRace().getID() : BWAPI::Races::Unknown.getID();
}

// One entry per unit that is not a building, in the group's order.
void add_non_buildings(std::vector<Gamestate::Units>& list, MyUnitGroup side, bool own) {
    // side is taken by value, so removing its buildings leaves the caller's group as it was.
    side.remove_all(side.buildings());
    for (BWAPI::Unit* unit : side.units) {
        list.push_back(unit_entry(unit->getType(), 1, own));
    }
}

// One entry per building, and one base entry before it for each base building.
void add_buildings(std::vector<Gamestate::Units>& list, std::vector<Gamestate::Bases>& bases,
                   const MyUnitGroup& side, bool own) {
    for (BWAPI::Unit* building : side.buildings().units) {
        if (is_base(building->getType())) {
            bases.push_back(base_entry(own));
        }
        list.push_back(unit_entry(building->getType(), 1, own));
    }
}

} // namespace

void WorldState::capture_gamestate() {
    BWAPI::Game* game = BWAPI::Broodwar;
    BWAPI::Player* self = game->self();
    Gamestate state;
    state.frame = game->getFrameCount();
    state.race = race_id(self);
    // A game without an enemy player gives the unknown race.
    state.enemy_race = race_id(game->enemy());
    // Without a self player, minerals and gas read as 0.
    state.minerals = self ? self->minerals() : 0;
    state.gas = self ? self->gas() : 0;
    state.mineral_rate = IncomeHistory::rate(income_.mineral_gains);
    state.gas_rate = IncomeHistory::rate(income_.gas_gains);

    const MyUnitGroup& all = all_units();
    MyUnitGroup own = all.mine();
    MyUnitGroup enemy = all.enemy();
    // The harvester counts include every worker of each side; workers also appear in the unit
    // lists.
    state.harvesters = static_cast<int>(own.workers().size());
    state.enemy_harvesters = static_cast<int>(enemy.workers().size());
    add_non_buildings(state.units, own, true);
    add_non_buildings(state.enemy_units, enemy, false);
    add_buildings(state.buildings, state.bases, own, true);
    add_buildings(state.enemy_buildings, state.enemy_bases, enemy, false);
    // Moved in at the end, so gamestate_ changes only once the snapshot is complete.
    gamestate_ = std::move(state);
}

Gamestate WorldState::current_gamestate() {
    // A frame count of -1 skips the capture and returns the last snapshot stored.
    if (BWAPI::Broodwar->getFrameCount() != -1) {
        capture_gamestate();
    }
    return gamestate_;
}

} // namespace vorn
