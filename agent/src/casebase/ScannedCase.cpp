/*
 * Copies the fields the agent reads out of a Gamestate into a reusable ScannedState, and puts
 * research levels read in file order into ascending key order. Each list is cleared and refilled
 * rather than replaced, so its capacity carries over from one state to the next.
 */
#include "casebase/ScannedCase.h"

#include <algorithm>

namespace vorn {

namespace {

// Entries keep their stored order; a type that appears in several entries stays in several.
void scan_units(const std::vector<Gamestate::Units>& list, std::vector<UnitCount>& into) {
    into.clear();
    for (const Gamestate::Units& entry : list) {
        into.push_back({entry.count, entry.type});
    }
}

void scan_research(const std::map<int, int>& levels, std::vector<ResearchLevel>& into) {
    into.clear();
    // Iterating the map already yields ascending keys, the order ScannedState requires.
    for (const auto& [key, level] : levels) {
        into.push_back({key, level});
    }
}

bool key_before(const ResearchLevel& a, const ResearchLevel& b) {
    return a.key < b.key;
}

} // namespace

void scan_state(const Gamestate& state, ScannedState& into) {
    into.frame = state.frame;
    into.race = state.race;
    into.enemy_race = state.enemy_race;
    into.minerals = state.minerals;
    into.gas = state.gas;
    into.mineral_rate = state.mineral_rate;
    into.gas_rate = state.gas_rate;
    into.harvesters = state.harvesters;
    into.enemy_harvesters = state.enemy_harvesters;
    scan_research(state.research, into.research);
    scan_research(state.enemy_research, into.enemy_research);
    scan_units(state.units, into.units);
    scan_units(state.buildings, into.buildings);
    scan_units(state.enemy_units, into.enemy_units);
    scan_units(state.enemy_buildings, into.enemy_buildings);
    // Base lists become just their entry counts.
    into.bases = state.bases.size();
    into.enemy_bases = state.enemy_bases.size();
}

void settle_research(std::vector<ResearchLevel>& levels) {
    // Written maps are in key order already; only a hand-made file needs the sort.
    const auto out_of_order = [](const ResearchLevel& a, const ResearchLevel& b) { return a.key >= b.key; };
    if (std::adjacent_find(levels.begin(), levels.end(), out_of_order) == levels.end()) {
        return;
    }
    // Stable, so equal keys keep their file order and unique keeps the first: keys 3, 1, 3 with
    // levels 5, 2, 7 become 1→2 and 3→5.
    std::stable_sort(levels.begin(), levels.end(), key_before);
    const auto same_key = [](const ResearchLevel& a, const ResearchLevel& b) { return a.key == b.key; };
    levels.erase(std::unique(levels.begin(), levels.end(), same_key), levels.end());
}

} // namespace vorn
