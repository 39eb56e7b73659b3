#include "behaviours/AttackMoveToBehaviour.h"

#include <BWAPI/Unit.h>

#include "behaviours/GroupMovement.h"
#include "pluginlib/Log.h"

namespace vorn {

AttackMoveToBehaviour::AttackMoveToBehaviour(MyUnitGroup units, BWAPI::Position target)
    : IBehaviour(std::move(units), {}), target(target) {
    class_name = "AttackMoveToBehaviour";
}

void AttackMoveToBehaviour::draw() {
    draw_lines_to(units, target);
}

void AttackMoveToBehaviour::on_start() {
    log_info("Starting attackmove behaviour");
    units.remove_dead();
    for (BWAPI::Unit* unit : units.units) {
        unit->attack(target);
        watch.sent(unit, target);
    }
}

void AttackMoveToBehaviour::units_added(const MyUnitGroup& added) {
    for (BWAPI::Unit* unit : added.units) {
        if (unit && unit->getHitPoints() > 0) {
            unit->attack(target);
            watch.sent(unit, target);
        }
    }
}

BehaviourResult AttackMoveToBehaviour::update() {
    if (!target.isValid()) {
        return finish(Failure);
    }
    units.remove_dead();
    if (units.size() == 0) {
        return finish(Failure);
    }
    if (fights()) {
        return result_of(Running);
    }
    watch.follow(units, target);
    const bool sent = reorder_waiting(
        units, watch, target, [](const BWAPI::Unit* unit) { return unit->isIdle(); },
        [this](BWAPI::Unit* unit) { unit->attack(target); });
    if (!sent) {
        return finish(Failure);
    }
    if (watch.all_arrived(units, target)) {
        log_info("Attackmove finished for size: %d", static_cast<int>(units.size()));
        return finish(Success);
    }
    return result_of(Running);
}

bool AttackMoveToBehaviour::fights() {
    if (--scan_countdown < 1) {
        scan_countdown = squad_scan_interval;
        enemy = first_fighter(fight.enemies_in_sight(units, target));
    }
    if (enemy && enemy->getHitPoints() > 0) {
        // The fight takes the units away from where they were sent.
        watch.clear();
        fight.engage(units, enemy);
        return true;
    }
    enemy = nullptr;
    if (fight.engaged()) {
        fight.disengage();
        for (BWAPI::Unit* unit : units.units) {
            unit->attack(target);
            watch.sent(unit, target);
        }
    }
    return false;
}

} // namespace vorn
