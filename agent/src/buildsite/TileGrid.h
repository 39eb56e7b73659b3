#pragma once
#include <cstdint>
#include <vector>

namespace vorn {

// A byte per tile, stored column by column: tile (x, y) is cell x * height + y.
struct TileGrid {
    // Reallocates for a new size; contents are not kept. An equal size changes nothing.
    void resize(int new_width, int new_height);

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t get(int x, int y) const { return cells[columns[x] + y]; }
    void set(int x, int y, std::uint8_t value) { cells[columns[x] + y] = value; }
    void fill(std::uint8_t value);

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;
    // Index of the first cell of each column. Indices rather than pointers keep copies valid.
    std::vector<int> columns;
};

} // namespace vorn
