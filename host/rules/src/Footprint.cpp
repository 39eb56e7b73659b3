/*
 * Gives tile rectangles for unit types, the pixel centres of those rectangles, and the tile
 * distance between two rectangles. Depots use the Protoss_Nexus size.
 */
#include <rules/Footprint.h>

#include <algorithm>

namespace rules {

Footprint footprint_of(BWAPI::UnitType type, BWAPI::TilePosition top_left) {
    return {top_left.x(), top_left.y(), type.tileWidth(), type.tileHeight()};
}

Footprint depot_footprint(BWAPI::TilePosition top_left) {
    return footprint_of(BWAPI::UnitTypes::Protoss_Nexus, top_left);
}

int tile_gap(const Footprint& a, const Footprint& b) {
    // Counts the tiles strictly between the rectangles on each axis. For example, a spanning x 0–3
    // and b starting at x=6 gives dx=2 (tiles 4 and 5); overlapping or touching rectangles give 0.
    const int dx = std::max({0, a.x - (b.x + b.width), b.x - (a.x + a.width)});
    const int dy = std::max({0, a.y - (b.y + b.height), b.y - (a.y + a.height)});
    return std::max(dx, dy);
}

BWAPI::Position centre_of(const Footprint& footprint) {
    // With 32-pixel tiles, a 4×3 depot at tile (x, y) centres on pixel (32x+64, 32y+48).
    return {footprint.x * BWAPI::TILE_SIZE + footprint.width * BWAPI::TILE_SIZE / 2,
            footprint.y * BWAPI::TILE_SIZE + footprint.height * BWAPI::TILE_SIZE / 2};
}

BWAPI::Position depot_centre(BWAPI::TilePosition top_left) {
    return centre_of(depot_footprint(top_left));
}

} // namespace rules
