/*
 * Keeps each unit's bucket and its slot in that bucket on the unit itself, so removal needs no
 * search.
 */
#include "SpatialGrid.h"

#include "SimUnit.h"

namespace sim::detail {

SpatialGrid::SpatialGrid(int map_width_tiles, int map_height_tiles)
    : cells_(map_width_tiles, map_height_tiles), units_(cells_.count()) {}

void SpatialGrid::insert(SimUnit& unit) {
    unit.grid_cell = static_cast<int>(cells_.cell_of(unit.pos));
    auto& cell = units_[static_cast<std::size_t>(unit.grid_cell)];
    unit.grid_slot = static_cast<int>(cell.size());
    cell.push_back(&unit);
}

// Removes in constant time by moving the cell's last unit into the freed slot and updating that
// unit's slot. A unit that is itself last simply overwrites itself. Units not in the grid (cell
// -1) are ignored.
void SpatialGrid::remove(SimUnit& unit) {
    if (unit.grid_cell < 0) {
        return;
    }
    auto& cell = units_[static_cast<std::size_t>(unit.grid_cell)];
    SimUnit* last = cell.back();
    cell[static_cast<std::size_t>(unit.grid_slot)] = last;
    last->grid_slot = unit.grid_slot;
    cell.pop_back();
    unit.grid_cell = -1;
    unit.grid_slot = -1;
}

void SpatialGrid::update(SimUnit& unit) {
    // Re-buckets only units already in the grid whose centre has crossed into another cell; units
    // outside the grid stay out.
    if (unit.grid_cell >= 0 && static_cast<int>(cells_.cell_of(unit.pos)) != unit.grid_cell) {
        remove(unit);
        insert(unit);
    }
}

} // namespace sim::detail
