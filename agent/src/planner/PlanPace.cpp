/*
 * Paces planning. plan_made records the own holdings at a plan's start, and plan_finished compares
 * them at its end to set the earliest frame for the next plan. own_holdings and base_lost read the
 * own units from WorldState.
 */
#include "planner/PlanPace.h"

#include <algorithm>

#include <BWAPI/Unit.h>

#include "world/WorldState.h"

namespace vorn {

void PlanPace::plan_made(int, const Holdings& now) {
    at_start = now;
}

void PlanPace::plan_finished(int frame, const Holdings& now) {
    idle_in_a_row = now == at_start ? idle_in_a_row + 1 : 0;
    if (idle_in_a_row < 2) {
        next_plan_frame = frame;
        return;
    }
    // Example: the third idle plan in a row waits 240<<1 = 480 frames, the fourth 960. From the
    // seventh on, 7680 is capped at 5760. The clamp at 16 keeps the shift inside an int.
    const int doublings = std::min(idle_in_a_row - 2, 16);
    next_plan_frame = frame + std::min(first_wait << doublings, longest_wait);
}

PlanPace::Holdings own_holdings() {
    PlanPace::Holdings holdings;
    for (const BWAPI::Unit* unit : WorldState::all_units().mine().units) {
        ++holdings[unit->getType().getID()];
    }
    return holdings;
}

bool base_lost() {
    const MyUnitGroup own = WorldState::all_units().mine();
    return std::none_of(own.units.begin(), own.units.end(), [](const BWAPI::Unit* unit) {
        return unit->getType().isResourceDepot() || unit->getType().isWorker();
    });
}

} // namespace vorn
