/*
 * Gives TargetMoveBehaviour its attack order and its stop test, so the group attack-moves and a
 * unit counts as waiting once it is idle.
 */
#include "behaviours/AttackMoveToBehaviour.h"

#include <BWAPI/Unit.h>

#include "pluginlib/Log.h"

namespace vorn {

AttackMoveToBehaviour::AttackMoveToBehaviour(MyUnitGroup units, BWAPI::Position target)
    : TargetMoveBehaviour(std::move(units), target) {
    class_name = "AttackMoveToBehaviour";
}

void AttackMoveToBehaviour::on_start() {
    log_info("Starting attackmove behaviour");
    TargetMoveBehaviour::on_start();
}

void AttackMoveToBehaviour::units_added(const MyUnitGroup& added) {
    for (BWAPI::Unit* unit : added.units) {
        // Skips null and dead units before handing each one to the base's send.
        if (unit && unit->getHitPoints() > 0) {
            send(unit);
        }
    }
}

BehaviourResult AttackMoveToBehaviour::update() {
    const BehaviourResult result = TargetMoveBehaviour::update();
    // Only a success is logged; the result passes through unchanged.
    if (result.status == Success) {
        log_info("Attackmove finished for size: %d", static_cast<int>(units.size()));
    }
    return result;
}

void AttackMoveToBehaviour::order(BWAPI::Unit* unit) {
    unit->attack(target);
}

bool AttackMoveToBehaviour::waiting(const BWAPI::Unit* unit) const {
    return unit->isIdle();
}

} // namespace vorn
