#pragma once
// The living mineral fields by the 128x128-pixel cell of their centre. Workers crowd around
// the fields, so a search for a field in the grid of all units walks past every worker of the
// mineral line; this grid holds the fields alone. Fields never move.
#include <vector>

#include "GridCells.h"

namespace sim::detail {

class SimUnit;

class FieldGrid {
public:
    FieldGrid(int map_width_tiles, int map_height_tiles);

    void insert(SimUnit& field);
    void remove(SimUnit& field);

    // Calls f(SimUnit&) for every field whose centre lies within the square of half-size
    // radius around p (callers filter by their exact distance).
    template <typename F>
    void for_each_near(Point p, double radius, F&& f) const {
        cells_.for_each_near(p, radius, [&](std::size_t cell) {
            for (SimUnit* field : fields_[cell]) {
                f(*field);
            }
        });
    }

private:
    GridCells cells_;
    std::vector<std::vector<SimUnit*>> fields_; // by cell
};

} // namespace sim::detail
