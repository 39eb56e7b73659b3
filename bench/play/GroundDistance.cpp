/*
 * Computes the number of steps from one tile to every tile by breadth-first search over walkable
 * side neighbours, kept row by row in tiles_. to() then looks up the tile under a pixel position.
 */
#include "GroundDistance.h"

#include <deque>

namespace playbench {

GroundDistance::GroundDistance(const sim::Map& map, BWAPI::TilePosition from)
    : width_(map.width), height_(map.height), tiles_(static_cast<std::size_t>(map.width * map.height), -1) {
    // An unwalkable start leaves every tile at -1.
    if (!map.is_walkable(from.x(), from.y())) {
        return;
    }
    std::deque<BWAPI::TilePosition> todo{from};
    tiles_[static_cast<std::size_t>(from.y() * width_ + from.x())] = 0;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!todo.empty()) {
        const BWAPI::TilePosition tile = todo.front();
        todo.pop_front();
        const int next = tiles_[static_cast<std::size_t>(tile.y() * width_ + tile.x())] + 1;
        for (const auto& step : steps) {
            const int x = tile.x() + step[0];
            const int y = tile.y() + step[1];
            if (!map.is_walkable(x, y)) {
                continue;
            }
            int& distance = tiles_[static_cast<std::size_t>(y * width_ + x)];
            // A tile is set only when first reached, which in breadth-first order is by its
            // shortest walk.
            if (distance < 0) {
                distance = next;
                todo.emplace_back(x, y);
            }
        }
    }
}

int GroundDistance::to(BWAPI::Position position) const {
    // Pixels to tiles at 32 per tile: position 100,40 is tile 3,1.
    const int x = position.x() / 32;
    const int y = position.y() / 32;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return -1;
    }
    return tiles_[static_cast<std::size_t>(y * width_ + x)];
}

} // namespace playbench
