#pragma once
// The step of the analysis that cuts the walkable ground into areas: the regions to be, and
// the frontiers between them where chokepoints are looked for.
#include <cstdint>
#include <vector>

#include "MapSnapshot.h"

namespace terrain {

// When two areas that meet become one. Clearances are measured in tiles, as distances from the
// walls (squared_clearance holds their squares).
struct WatershedParams {
    // Two areas that meet through a passage at least this fraction as wide as the smaller
    // area's widest point (both measured as clearance) merge: they meet broadly.
    double broad_ratio = 0.7;
    // A meeting this far (in tiles) from every wall is broad whatever the areas' sizes: a
    // passage twice as wide is open field, not a chokepoint.
    double broad_clearance = 6.0;
    // Areas this small, in tiles or in clearance at their widest point, merge with whatever
    // they meet on their level: they are bumps of a wall, not places.
    int small_area_tiles = 16;
    double small_peak_clearance = 2.0;
};

// Two tiles one step apart that lie in different areas.
struct Contact {
    int tile_a; // in the area with the lower id
    int tile_b;
};

// The result of the step: which area each tile lies in and where the areas touch.
struct AreaPartition {
    // Per tile: the area id, -1 for unwalkable tiles. Ids run from 0 in row-major order of the
    // areas' first tiles.
    std::vector<int> area_of_tile;
    int area_count = 0;
    // Every pair of neighbouring tiles in different areas, sorted by (area a, area b, tiles).
    std::vector<Contact> frontier;
};

// Splits the walkable tiles into areas by flooding from the points farthest from the walls
// downwards: each area grows from a local maximum of clearance on one ground level; where two
// areas of a level meet, they merge when the meeting is broad or one of them is small, and
// stay apart (a chokepoint) otherwise. Areas on different levels never merge.
AreaPartition partition_areas(const MapSnapshot& map, const std::vector<std::int32_t>& clearance,
                              const WatershedParams& params = {});

} // namespace terrain
