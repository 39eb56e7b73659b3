#pragma once
// Sets the world state's reservations to the amounts a test needs, whatever they were.
#include "world/WorldState.h"

namespace testsupport {

inline void set_reserved(int minerals, int gas) {
    vorn::WorldState& world = vorn::WorldState::instance();
    world.give_back(world.reserved_minerals(), world.reserved_gas());
    world.reserve(minerals, gas);
}

} // namespace testsupport
