#pragma once
// The 128x128-pixel cells of a map that the simulation's spatial lookups bucket units by.
#include <cstddef>

#include "Geometry.h"

namespace sim::detail {

class GridCells {
public:
    static constexpr int cell_size = 128;

    GridCells(int map_width_tiles, int map_height_tiles);

    std::size_t count() const { return static_cast<std::size_t>(columns_ * rows_); }
    // The cell of a point; points off the map fall into the nearest border cell.
    std::size_t cell_of(Point p) const {
        return static_cast<std::size_t>(clamp_y(static_cast<int>(p.y) / cell_size) * columns_ +
                                        clamp_x(static_cast<int>(p.x) / cell_size));
    }

    // Calls f(std::size_t cell) for every cell that the square of half-size radius around p
    // touches, row by row.
    template <typename F>
    void for_each_near(Point p, double radius, F&& f) const {
        int x0 = clamp_x(static_cast<int>((p.x - radius) / cell_size));
        int x1 = clamp_x(static_cast<int>((p.x + radius) / cell_size));
        int y0 = clamp_y(static_cast<int>((p.y - radius) / cell_size));
        int y1 = clamp_y(static_cast<int>((p.y + radius) / cell_size));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                f(static_cast<std::size_t>(y * columns_ + x));
            }
        }
    }

private:
    int clamp_x(int x) const { return x < 0 ? 0 : (x >= columns_ ? columns_ - 1 : x); }
    int clamp_y(int y) const { return y < 0 ? 0 : (y >= rows_ ? rows_ - 1 : y); }

    int columns_, rows_;
};

} // namespace sim::detail
