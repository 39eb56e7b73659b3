#pragma once
#include <vector>

#include "MapSnapshot.h"

namespace terrain {

// Per tile, the id of its part of the map that ground units can cross (walkable tiles joined
// by straight steps and by diagonal steps past two walkable tiles, whatever their level);
// -1 for unwalkable tiles. Ids run from 0 in row-major order of the parts' first tiles.
std::vector<int> ground_components(const MapSnapshot& map);

} // namespace terrain
