#pragma once
// SimGame's private state is the World.
#include <sim/SimGame.h>

#include "World.h"

namespace sim {

struct SimGame::State : detail::World {
    using detail::World::World;
};

} // namespace sim
