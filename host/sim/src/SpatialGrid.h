#pragma once
// Buckets of units by the 128x128-pixel cell of their centre, so that range, sight and tile
// queries look at nearby units only.
#include <vector>

#include "GridCells.h"

namespace sim::detail {

class SimUnit;

class SpatialGrid {
public:
    SpatialGrid(int map_width_tiles, int map_height_tiles);

    void insert(SimUnit& unit);
    void remove(SimUnit& unit);
    // Call after the unit's position changed.
    void update(SimUnit& unit);

    // Calls f(SimUnit&) for every unit whose centre lies within the square of half-size
    // radius around p (callers filter by their exact distance).
    template <typename F>
    void for_each_near(Point p, double radius, F&& f) const {
        cells_.for_each_near(p, radius, [&](std::size_t cell) {
            for (SimUnit* u : units_[cell]) {
                f(*u);
            }
        });
    }

private:
    GridCells cells_;
    std::vector<std::vector<SimUnit*>> units_; // by cell
};

} // namespace sim::detail
