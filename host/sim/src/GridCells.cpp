#include "GridCells.h"

#include <algorithm>

namespace sim::detail {

GridCells::GridCells(int map_width_tiles, int map_height_tiles)
    : columns_(std::max(1, (map_width_tiles * 32 + cell_size - 1) / cell_size)),
      rows_(std::max(1, (map_height_tiles * 32 + cell_size - 1) / cell_size)) {}

std::size_t GridCells::cell_of(Point p) const {
    return static_cast<std::size_t>(clamp_y(static_cast<int>(p.y) / cell_size) * columns_ +
                                    clamp_x(static_cast<int>(p.x) / cell_size));
}

} // namespace sim::detail
