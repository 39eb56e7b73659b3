#pragma once
#include <functional>

#include <BWAPI/Position.h>

#include "units/MyUnitGroup.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// What the two move behaviours share.

// Pixels from the destination within which a unit has arrived.
constexpr int arrival_distance = 320;

// Every unit at most the distance (pixels) from the target.
bool all_within(const MyUnitGroup& units, BWAPI::Position target, int distance);

// While a unit of the group is selected: a green line from every unit to the target.
void draw_lines_to(const MyUnitGroup& units, BWAPI::Position target);

// A ground unit that has stopped beyond arrival distance and has no ground path to the
// target: the host left it at the nearest ground it can reach, so it will never arrive.
bool stranded(const BWAPI::Unit* unit, BWAPI::Position target);

// Logs which unit cannot reach the target.
void log_stranded(const BWAPI::Unit* unit, BWAPI::Position target);

// Orders again every unit of the group that `waiting` says has stopped, and remembers it in
// `ordered`. A unit that was ordered before and now stands stranded is logged and stops the
// round: the answer is false, and the behaviour fails.
bool reorder_waiting(const MyUnitGroup& units, MyUnitGroup& ordered, BWAPI::Position target,
                     const std::function<bool(const BWAPI::Unit*)>& waiting,
                     const std::function<void(BWAPI::Unit*)>& order);

} // namespace vorn
