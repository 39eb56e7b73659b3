/*
 * Drives a group toward one position. on_start orders every living unit and records each send in
 * the arrival watch. Each update drops dead units, lets the watch follow their progress and orders
 * again those the subclass reports as waiting. It finishes when the watch sees all units arrived.
 */
#include "behaviours/TargetMoveBehaviour.h"

#include <BWAPI/Unit.h>

namespace vorn {

TargetMoveBehaviour::TargetMoveBehaviour(MyUnitGroup units, BWAPI::Position target)
    : IBehaviour(std::move(units), {}), target(target) {}

void TargetMoveBehaviour::draw() {
    draw_lines_to(units, target);
}

void TargetMoveBehaviour::on_start() {
    units.remove_dead();
    for (BWAPI::Unit* unit : units.units) {
        send(unit);
    }
}

void TargetMoveBehaviour::send(BWAPI::Unit* unit) {
    order(unit);
    watch.sent(unit, target);
}

BehaviourResult TargetMoveBehaviour::update() {
    if (!target.isValid()) {
        return finish(Failure);
    }
    units.remove_dead();
    if (units.size() == 0) {
        return finish(Failure);
    }
    watch.follow(units, target);
    // The lambdas let reorder_waiting use the subclass's own waiting test and order. A false
    // answer ends the behaviour in failure before arrival is checked.
    const bool sent = reorder_waiting(
        units, watch, target, [this](const BWAPI::Unit* unit) { return waiting(unit); },
        [this](BWAPI::Unit* unit) { order(unit); });
    if (!sent) {
        return finish(Failure);
    }
    if (watch.all_arrived(units, target)) {
        return finish(Success);
    }
    return result_of(Running);
}

} // namespace vorn
