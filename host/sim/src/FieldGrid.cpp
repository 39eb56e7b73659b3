/*
 * Files each field pointer under the cell of its centre, and removal erases it from that same
 * cell. This works only because fields never move after they are inserted.
 */
#include "FieldGrid.h"

#include <algorithm>

#include "SimUnit.h"

namespace sim::detail {

FieldGrid::FieldGrid(int map_width_tiles, int map_height_tiles)
    : cells_(map_width_tiles, map_height_tiles), fields_(cells_.count()) {}

void FieldGrid::insert(SimUnit& field) {
    fields_[cells_.cell_of(field.pos)].push_back(&field);
}

void FieldGrid::remove(SimUnit& field) {
    auto& cell = fields_[cells_.cell_of(field.pos)];
    cell.erase(std::remove(cell.begin(), cell.end(), &field), cell.end());
}

} // namespace sim::detail
