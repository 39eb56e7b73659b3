#pragma once
// Distances over the ground of a map, for telling where a command sends a unit.
#include <vector>

#include <BWAPI/Position.h>
#include <sim/Map.h>

namespace playbench {

// Walking distances in tiles from one tile to every tile of the map (steps to a side
// neighbour); -1 where the ground cannot be reached or cannot be walked.
class GroundDistance {
public:
    GroundDistance(const sim::Map& map, BWAPI::TilePosition from);

    // The distance to the tile of the pixel position; -1 when there is none.
    int to(BWAPI::Position position) const;

private:
    int width_;
    int height_;
    std::vector<int> tiles_;
};

} // namespace playbench
