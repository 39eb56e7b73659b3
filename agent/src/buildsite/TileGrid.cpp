/*
 * Keeps the tile grid's storage: resize rebuilds the cells and the per-column start offsets
 * together, and fill overwrites every cell.
 */
#include "buildsite/TileGrid.h"

#include <algorithm>

namespace vorn {

void TileGrid::resize(int new_width, int new_height) {
    if (new_width == width && new_height == height) {
        return;
    }
    // Negative sizes give an empty grid.
    width = std::max(new_width, 0);
    height = std::max(new_height, 0);
    cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    columns.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        columns[x] = x * height;
    }
}

void TileGrid::fill(std::uint8_t value) {
    std::fill(cells.begin(), cells.end(), value);
}

} // namespace vorn
