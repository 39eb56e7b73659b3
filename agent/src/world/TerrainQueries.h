#pragma once
#include <optional>
#include <vector>

#include <BWAPI/Position.h>

namespace vorn {

// The top-left pixels of the base locations of the terrain analysis, in the analysis' order;
// empty until the analysis of the current map has finished, so nothing is read or kept from
// an unfinished one.
std::vector<BWAPI::Position> analysed_base_positions();

// The centre of the analysed region that holds the position's tile; none while the analysis
// of the current map has not finished, or where no region lies (off the map, unwalkable).
std::optional<BWAPI::Position> region_center(BWAPI::Position position);

// Whether both positions lie in one analysed region. A position without a region counts as
// lying in another region than every position.
bool same_region(BWAPI::Position a, BWAPI::Position b);

// The centre of the first chokepoint of the region that holds the tile. Nothing while the
// analysis of the current map is unfinished, when the tile lies in no region, or when its
// region has no chokepoint.
std::optional<BWAPI::Position> first_chokepoint_centre(BWAPI::TilePosition tile);

} // namespace vorn
