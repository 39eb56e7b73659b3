#pragma once
#include <BWAPI/Game.h>

#include "MapSnapshot.h"

namespace terrain {

// Copies what the analysis needs from the game. A build tile counts as walkable when at
// least half of its 16 walk tiles are. Resources are the static mineral fields and geysers.
MapSnapshot read_snapshot(const BWAPI::Game& game);

} // namespace terrain
