#include "SpatialGrid.h"

#include "SimUnit.h"

namespace sim::detail {

SpatialGrid::SpatialGrid(int map_width_tiles, int map_height_tiles)
    : columns_(std::max(1, (map_width_tiles * 32 + cell_size - 1) / cell_size)),
      rows_(std::max(1, (map_height_tiles * 32 + cell_size - 1) / cell_size)),
      cells_(static_cast<std::size_t>(columns_ * rows_)) {}

int SpatialGrid::cell_of(Point p) const {
    return clamp_y(static_cast<int>(p.y) / cell_size) * columns_ + clamp_x(static_cast<int>(p.x) / cell_size);
}

void SpatialGrid::insert(SimUnit& unit) {
    unit.grid_cell = cell_of(unit.pos);
    auto& cell = cells_[static_cast<std::size_t>(unit.grid_cell)];
    unit.grid_slot = static_cast<int>(cell.size());
    cell.push_back(&unit);
}

void SpatialGrid::remove(SimUnit& unit) {
    if (unit.grid_cell < 0) {
        return;
    }
    auto& cell = cells_[static_cast<std::size_t>(unit.grid_cell)];
    SimUnit* last = cell.back();
    cell[static_cast<std::size_t>(unit.grid_slot)] = last;
    last->grid_slot = unit.grid_slot;
    cell.pop_back();
    unit.grid_cell = -1;
    unit.grid_slot = -1;
}

void SpatialGrid::update(SimUnit& unit) {
    if (unit.grid_cell >= 0 && cell_of(unit.pos) != unit.grid_cell) {
        remove(unit);
        insert(unit);
    }
}

} // namespace sim::detail
