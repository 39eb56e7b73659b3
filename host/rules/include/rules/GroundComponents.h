#pragma once
// The parts of a map that ground units can cross.
#include <cstdint>
#include <vector>

namespace rules {

// Per tile of a width x height map (row-major walkable flags), the id of its part of the map
// that ground units can cross (walkable tiles joined by the steps of Steps.h, whatever their
// level); -1 for unwalkable tiles. Ids run from 0 in row-major order of the parts' first tiles.
std::vector<int> ground_components(int width, int height, const std::vector<std::uint8_t>& walkable);

} // namespace rules
