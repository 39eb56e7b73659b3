#include "behaviours/Reservation.h"

#include "world/WorldState.h"

namespace vorn {

Reservation::Reservation(BWAPI::UnitType type, bool held) : type_(type), held_(held) {}

void Reservation::give_back() {
    if (!held_) {
        return;
    }
    held_ = false;
    WorldState& world = WorldState::instance();
    world.reserved_minerals -= type_.mineralPrice();
    world.reserved_gas -= type_.gasPrice();
}

} // namespace vorn
