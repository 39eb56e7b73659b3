#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "casebase/Gamestate.h"
#include "casebase/PlanItem.h"

namespace vorn {

// A research id with its level.
struct ResearchLevel {
    int key;
    int level;
};

// One unit-list entry: the two fields of Gamestate::Units that the agent reads.
struct UnitCount {
    int count;
    int type; // unit type id
};

// The fields of a game state that the agent reads, in a form that is filled again and again
// without allocating once its lists have grown: what one pass over a case base hands out for
// every stored state.
struct ScannedState {
    int frame = 0;
    int race = 0;
    int enemy_race = 0;
    int minerals = 0;
    int gas = 0;
    float mineral_rate = 0.0f;
    float gas_rate = 0.0f;
    int harvesters = 0;
    int enemy_harvesters = 0;
    // Ascending by key; of a key stored twice the first level, as a map reads them.
    std::vector<ResearchLevel> research;
    std::vector<ResearchLevel> enemy_research;
    // In the order the state stores them.
    std::vector<UnitCount> units;
    std::vector<UnitCount> buildings;
    std::vector<UnitCount> enemy_units;
    std::vector<UnitCount> enemy_buildings;
    std::size_t bases = 0; // only the number of entries is read
    std::size_t enemy_bases = 0;
};

// What the agent reads of a stored case: its name, its state and its plan.
struct ScannedCase {
    std::string name;
    ScannedState state;
    std::vector<PlanItem> plan;
};

// The read fields of a game state, reusing the lists' room in `into`.
void scan_state(const Gamestate& state, ScannedState& into);

// Sorts levels read in file order by key and keeps the first level of a repeated key.
void settle_research(std::vector<ResearchLevel>& levels);

} // namespace vorn
