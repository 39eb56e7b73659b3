#include "behaviours/GroupMovement.h"

#include <algorithm>

#include <BWAPI/Color.h>
#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

#include "pluginlib/Log.h"

namespace vorn {

bool all_within(const MyUnitGroup& units, BWAPI::Position target, int distance) {
    return std::all_of(units.units.begin(), units.units.end(),
                       [&](const BWAPI::Unit* u) { return u->getDistance(target) <= distance; });
}

void draw_lines_to(const MyUnitGroup& units, BWAPI::Position target) {
    if (!units.has_selected_unit()) {
        return;
    }
    for (const BWAPI::Unit* unit : units.units) {
        const BWAPI::Position from = unit->getPosition();
        BWAPI::Broodwar->drawLineMap(from.x(), from.y(), target.x(), target.y(), BWAPI::Colors::Green);
    }
}

bool stranded(const BWAPI::Unit* unit, BWAPI::Position target) {
    return !unit->getType().isFlyer() && unit->getDistance(target) > arrival_distance &&
           !unit->getPosition().hasPath(target);
}

void log_stranded(const BWAPI::Unit* unit, BWAPI::Position target) {
    log_info("WARNING: unit %d has no ground path to (%d, %d)", unit->getID(), target.x(), target.y());
}

bool reorder_waiting(const MyUnitGroup& units, MyUnitGroup& ordered, BWAPI::Position target,
                     const std::function<bool(const BWAPI::Unit*)>& waiting,
                     const std::function<void(BWAPI::Unit*)>& order) {
    for (BWAPI::Unit* unit : units.units) {
        if (!waiting(unit)) {
            continue;
        }
        if (ordered.contains(unit) && stranded(unit, target)) {
            log_stranded(unit, target);
            return false;
        }
        order(unit);
        ordered.add(unit);
    }
    return true;
}

} // namespace vorn
