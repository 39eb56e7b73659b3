#pragma once
#include <cstdint>
#include <vector>

#include "MapSnapshot.h"

namespace terrain {

// For every walkable tile, the squared distance (in tiles, centre to centre) to the nearest
// tile that stops a region: an unwalkable tile, a tile on another ground level, or the map's
// edge. A tile beside such a tile has 1; unwalkable tiles have 0.
std::vector<std::int32_t> squared_clearance(const MapSnapshot& map);

} // namespace terrain
