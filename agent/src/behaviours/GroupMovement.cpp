/*
 * Tracks, for each unit and keyed by pointer, its distance at its last order, the closest it has
 * come and when, and whether it is stuck. Callers record each order with sent, call follow on
 * every update, and ask send_again before ordering again; arrived means within the radius or
 * stuck. reorder_waiting puts these together with the stranded test.
 */
#include "behaviours/GroupMovement.h"

#include <algorithm>

#include <BWAPI/Color.h>
#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

#include "pluginlib/Log.h"

namespace vorn {

namespace {
int now() {
    return BWAPI::Broodwar->getFrameCount();
}
} // namespace

void ArrivalWatch::sent(const BWAPI::Unit* unit, BWAPI::Position target) {
    const int distance_now = unit->getDistance(target);
    const auto known = progress.find(unit);
    if (known == progress.end()) {
        // On the first order, closest starts at the current distance and frame; later orders
        // update only when_sent, so patience keeps counting from the last real progress.
        progress[unit] = {distance_now, distance_now, now(), false};
    } else {
        known->second.when_sent = distance_now;
    }
}

void ArrivalWatch::follow(const MyUnitGroup& units, BWAPI::Position target) {
    for (const BWAPI::Unit* unit : units.units) {
        const auto known = progress.find(unit);
        // Untracked units are skipped, and a stuck unit stays stuck until clear.
        if (known == progress.end() || known->second.stuck) {
            continue;
        }
        Progress& p = known->second;
        const int distance_now = unit->getDistance(target);
        if (distance_now < p.closest) {
            p.closest = distance_now;
            p.closest_frame = now();
        } else if (now() - p.closest_frame > patience && distance_now > distance) {
            log_info("unit %d has come no closer to (%d, %d) for %d frames: counts as arrived", unit->getID(),
                     target.x(), target.y(), patience);
            p.stuck = true;
        }
    }
}

bool ArrivalWatch::send_again(const BWAPI::Unit* unit, BWAPI::Position target) {
    if (arrived(unit, target)) {
        return false;
    }
    const auto known = progress.find(unit);
    // No closer than at its last order means the last order gained nothing.
    if (known != progress.end() && unit->getDistance(target) >= known->second.when_sent) {
        log_info("unit %d gets no closer to (%d, %d): counts as arrived", unit->getID(), target.x(),
                 target.y());
        known->second.stuck = true;
        return false;
    }
    return true;
}

bool ArrivalWatch::arrived(const BWAPI::Unit* unit, BWAPI::Position target) const {
    if (unit->getDistance(target) <= distance) {
        return true;
    }
    const auto known = progress.find(unit);
    return known != progress.end() && known->second.stuck;
}

bool ArrivalWatch::all_arrived(const MyUnitGroup& units, BWAPI::Position target) const {
    return std::all_of(units.units.begin(), units.units.end(),
                       [&](const BWAPI::Unit* unit) { return arrived(unit, target); });
}

void ArrivalWatch::clear() {
    progress.clear();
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
    // Flyers and units already within 320 px are never stranded.
    return !unit->getType().isFlyer() && unit->getDistance(target) > arrival_distance &&
           !unit->getPosition().hasPath(target);
}

void log_stranded(const BWAPI::Unit* unit, BWAPI::Position target) {
    log_info("WARNING: unit %d has no ground path to (%d, %d)", unit->getID(), target.x(), target.y());
}

bool reorder_waiting(const MyUnitGroup& units, ArrivalWatch& watch, BWAPI::Position target,
                     const std::function<bool(const BWAPI::Unit*)>& waiting,
                     const std::function<void(BWAPI::Unit*)>& order) {
    for (BWAPI::Unit* unit : units.units) {
        if (!waiting(unit)) {
            continue;
        }
        // A unit never sent before gets its first order instead of the stranded check.
        if (watch.was_sent(unit) && stranded(unit, target)) {
            log_stranded(unit, target);
            // Returns at once, so the remaining units are not re-ordered this round.
            return false;
        }
        if (watch.send_again(unit, target)) {
            order(unit);
            watch.sent(unit, target);
        }
    }
    return true;
}

} // namespace vorn
