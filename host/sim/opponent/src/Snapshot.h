#pragma once
// What the computer player knows about its own side at the start of a turn, and the money it
// may still spend this turn.
#include <map>
#include <vector>

#include <BWAPI.h>

namespace opponent::detail {

struct Snapshot {
    std::vector<BWAPI::Unit*> nexuses; // completed resource depots
    std::vector<BWAPI::Unit*> workers; // completed
    std::vector<BWAPI::Unit*> army;    // completed fighting units
    std::vector<BWAPI::Unit*> buildings;
    std::map<BWAPI::UnitType, int> count;     // living units per type, unfinished ones included
    std::map<BWAPI::UnitType, int> completed; // completed units per type
    int minerals = 0;                         // left to spend this turn
    int gas = 0;
    int supply_free = 0; // half units

    int count_of(BWAPI::UnitType type) const;
    int completed_of(BWAPI::UnitType type) const;
    bool can_afford(BWAPI::UnitType type) const;
    // Takes the price (and supply) out of what is left to spend this turn.
    void spend(BWAPI::UnitType type);
};

Snapshot take_snapshot(const BWAPI::Player& player);

} // namespace opponent::detail
