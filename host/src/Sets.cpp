#include <BWAPI/Player.h>
#include <BWAPI/Sets.h>
#include <BWAPI/Unit.h>

namespace BWAPI {

// Orders by id; a null pointer compares by address, so null sorts before any unit and two nulls
// are equal.
bool UnitIdLess::operator()(const Unit* a, const Unit* b) const {
    if (!a || !b) {
        return a < b;
    }
    return a->getID() < b->getID();
}

bool PlayerIdLess::operator()(const Player* a, const Player* b) const {
    if (!a || !b) {
        return a < b;
    }
    return a->getID() < b->getID();
}

} // namespace BWAPI
