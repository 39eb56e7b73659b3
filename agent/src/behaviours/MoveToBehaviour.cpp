#include "behaviours/MoveToBehaviour.h"

#include <BWAPI/Unit.h>

#include "behaviours/GroupMovement.h"

namespace vorn {

MoveToBehaviour::MoveToBehaviour(MyUnitGroup units, BWAPI::Position target)
    : IBehaviour(std::move(units), {}), target(target) {
    class_name = "MoveToBehaviour";
}

void MoveToBehaviour::draw() {
    draw_lines_to(units, target);
}

void MoveToBehaviour::on_start() {
    units.remove_dead();
    for (BWAPI::Unit* unit : units.units) {
        unit->move(target);
        watch.sent(unit, target);
    }
}

BehaviourResult MoveToBehaviour::update() {
    if (!target.isValid()) {
        return finish(Failure);
    }
    units.remove_dead();
    if (units.size() == 0) {
        return finish(Failure);
    }
    watch.follow(units, target);
    const bool sent = reorder_waiting(
        units, watch, target, [](const BWAPI::Unit* unit) { return !unit->isMoving(); },
        [this](BWAPI::Unit* unit) { unit->move(target); });
    if (!sent) {
        return finish(Failure);
    }
    if (watch.all_arrived(units, target)) {
        return finish(Success);
    }
    return result_of(Running);
}

} // namespace vorn
