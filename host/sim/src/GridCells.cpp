/*
 * Rounds the map's pixel size up to whole cells, with at least one: 33 tiles is 1056 pixels, so 9
 * columns.
 */
#include "GridCells.h"

#include <algorithm>

namespace sim::detail {

GridCells::GridCells(int map_width_tiles, int map_height_tiles)
    : columns_(std::max(1, (map_width_tiles * 32 + cell_size - 1) / cell_size)),
      rows_(std::max(1, (map_height_tiles * 32 + cell_size - 1) / cell_size)) {}

} // namespace sim::detail
