/*
 * Fills TargetMoveBehaviour's two hooks: the order is a plain move to target, and a unit that is
 * not moving counts as waiting.
 */
#include "behaviours/MoveToBehaviour.h"

#include <BWAPI/Unit.h>

namespace vorn {

MoveToBehaviour::MoveToBehaviour(MyUnitGroup units, BWAPI::Position target)
    : TargetMoveBehaviour(std::move(units), target) {
    class_name = "MoveToBehaviour";
}

void MoveToBehaviour::order(BWAPI::Unit* unit) {
    unit->move(target);
}

bool MoveToBehaviour::waiting(const BWAPI::Unit* unit) const {
    return !unit->isMoving();
}

} // namespace vorn
