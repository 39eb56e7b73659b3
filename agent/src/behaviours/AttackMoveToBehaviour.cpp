#include "behaviours/AttackMoveToBehaviour.h"

#include <BWAPI/Unit.h>

#include "behaviours/GroupMovement.h"
#include "shared/Log.h"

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
        ordered.add(unit);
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
    for (BWAPI::Unit* unit : units.units) {
        if (!unit->isIdle()) {
            continue;
        }
        if (ordered.contains(unit) && stranded(unit, target)) {
            log_stranded(unit, target);
            return finish(Failure);
        }
        unit->attack(target);
        ordered.add(unit);
    }
    if (all_within(units, target, arrival_distance)) {
        log_info("Attackmove finished for size: %d", static_cast<int>(units.size()));
        return finish(Success);
    }
    return result_of(Running);
}

} // namespace vorn
