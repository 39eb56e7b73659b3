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
        if (unit && unit->getHitPoints() > 0) {
            send(unit);
        }
    }
}

BehaviourResult AttackMoveToBehaviour::update() {
    if (target.isValid()) {
        units.remove_dead();
        if (units.size() > 0 && fights()) {
            return result_of(Running);
        }
    }
    const BehaviourResult result = TargetMoveBehaviour::update();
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

bool AttackMoveToBehaviour::fights() {
    if (--scan_countdown < 1) {
        scan_countdown = squad_scan_interval;
        enemy = first_fighter(fight.enemies_in_sight(units, target));
    }
    if (enemy && enemy->getHitPoints() > 0) {
        // The fight takes the units away from where they were sent.
        forget_progress();
        fight.engage(units, enemy);
        return true;
    }
    enemy = nullptr;
    if (fight.engaged()) {
        fight.disengage();
        for (BWAPI::Unit* unit : units.units) {
            send(unit);
        }
    }
    return false;
}

} // namespace vorn
