#pragma once
// Where a building or resource stands: its rectangle of build tiles, and the game's rule for how
// far a resource depot keeps from the resources it is built for.
#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

namespace rules {

// A rectangle of build tiles.
struct Footprint {
    int x = 0; // left tile
    int y = 0; // top tile
    int width = 0;
    int height = 0;
};

// The fewest free tiles between a resource depot and any mineral field or geyser.
constexpr int depot_resource_gap = 3;

// The tiles a unit of the type covers with its top-left tile at `top_left`.
Footprint footprint_of(BWAPI::UnitType type, BWAPI::TilePosition top_left);
// The tiles a resource depot covers with its top-left tile at `top_left` (every race's depot
// is as large).
Footprint depot_footprint(BWAPI::TilePosition top_left);

// Free tiles between two footprints, counted along the axis where they lie farthest apart;
// 0 for footprints that touch or overlap.
int tile_gap(const Footprint& a, const Footprint& b);

// The centre pixel of the footprint.
BWAPI::Position centre_of(const Footprint& footprint);
// The centre pixel of a resource depot with its top-left tile at `top_left`.
BWAPI::Position depot_centre(BWAPI::TilePosition top_left);

} // namespace rules
