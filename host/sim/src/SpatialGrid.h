#pragma once
// Buckets of units by the 128x128-pixel cell of their centre, so that range, sight and tile
// queries look at nearby units only.
#include <vector>

#include "Geometry.h"

namespace sim::detail {

class SimUnit;

class SpatialGrid {
public:
    static constexpr int cell_size = 128;

    SpatialGrid(int map_width_tiles, int map_height_tiles);

    void insert(SimUnit& unit);
    void remove(SimUnit& unit);
    // Call after the unit's position changed.
    void update(SimUnit& unit);

    // Calls f(SimUnit&) for every unit whose centre lies within the square of half-size
    // radius around p (callers filter by their exact distance).
    template <typename F>
    void for_each_near(Point p, double radius, F&& f) const {
        int x0 = clamp_x(static_cast<int>((p.x - radius) / cell_size));
        int x1 = clamp_x(static_cast<int>((p.x + radius) / cell_size));
        int y0 = clamp_y(static_cast<int>((p.y - radius) / cell_size));
        int y1 = clamp_y(static_cast<int>((p.y + radius) / cell_size));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (SimUnit* u : cells_[static_cast<std::size_t>(y * columns_ + x)]) {
                    f(*u);
                }
            }
        }
    }

private:
    int cell_of(Point p) const;
    int clamp_x(int x) const { return x < 0 ? 0 : (x >= columns_ ? columns_ - 1 : x); }
    int clamp_y(int y) const { return y < 0 ? 0 : (y >= rows_ ? rows_ - 1 : y); }

    int columns_, rows_;
    std::vector<std::vector<SimUnit*>> cells_;
};

} // namespace sim::detail
