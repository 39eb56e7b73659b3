/*
 * Decides where buildings may go. fits_at asks the host and checks the reservation grid over the
 * footprint. fits_at_with_spacing adds a margin of free, unreserved ground plus add-on room.
 * find_site_near walks a square spiral from a start tile and tests each tile on the map with
 * fits_at_with_spacing. reserve and release write 1 or 0 into the grid through mark, so tiles
 * promised to buildings under way are refused by later searches.
 */
#include "buildsite/BuildSiteMap.h"

#include <algorithm>

#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

namespace vorn {

namespace {

// Matches by ID the four Terran types that take an add-on; their sites are checked with two extra
// columns to the right.
bool takes_addon(BWAPI::UnitType type) {
    const int id = type.getID();
    return id == BWAPI::UnitTypes::Terran_Command_Center.getID() ||
           id == BWAPI::UnitTypes::Terran_Factory.getID() ||
           id == BWAPI::UnitTypes::Terran_Starport.getID() ||
           id == BWAPI::UnitTypes::Terran_Science_Facility.getID();
}

// Whether a grounded add-on building stands on the tile.
bool grounded_addon_building_on(int x, int y) {
    for (const BWAPI::Unit* unit : BWAPI::Broodwar->getUnitsOnTile(x, y)) {
        if (!unit->isLifted() && takes_addon(unit->getType())) {
            return true;
        }
    }
    return false;
}

} // namespace

BuildSiteMap::BuildSiteMap() {
    // Sized to the map in build tiles; fill(0) clears the grid even when resize found the size
    // unchanged and kept the old contents.
    grid.resize(BWAPI::Broodwar->mapWidth(), BWAPI::Broodwar->mapHeight());
    grid.fill(0);
    spacing = 1;
}

// A cell outside the grid (a grid sized for another map) counts as free.
bool BuildSiteMap::reserved(int x, int y) const {
    return grid.inside(x, y) && grid.get(x, y) != 0;
}

bool BuildSiteMap::fits_at(BWAPI::UnitType type, BWAPI::TilePosition tile) const {
    // The host's own placement test comes first; the grid then rejects any footprint tile already
    // promised.
    if (!BWAPI::Broodwar->canBuildHere(nullptr, tile, type, false)) {
        return false;
    }
    for (int x = tile.x(); x < tile.x() + type.tileWidth(); ++x) {
        for (int y = tile.y(); y < tile.y() + type.tileHeight(); ++y) {
            if (reserved(x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool BuildSiteMap::is_tile_free(int x, int y) const {
    // Ground is checked first; buildings standing on the tile are checked in the loop, where a
    // lifted one does not block.
    if (!BWAPI::Broodwar->isBuildable(x, y, false)) {
        return false;
    }
    for (const BWAPI::Unit* unit : BWAPI::Broodwar->getUnitsOnTile(x, y)) {
        if (unit->getType().isBuilding() && !unit->isLifted()) {
            return false;
        }
    }
    return true;
}

bool BuildSiteMap::fits_at_with_spacing(BWAPI::UnitType type, BWAPI::TilePosition tile, int margin) const {
    if (!fits_at(type, tile)) {
        return false;
    }
    // Example: a Factory (4x3 tiles) with margin 1 at tile (10,20) gives width 4+2=6, x0=9, y0=19,
    // x1=10+6+1=17, y1=20+3+1=24, so columns 9 to 16 and rows 19 to 23 are checked.
    const int width = type.tileWidth() + (takes_addon(type) ? 2 : 0);
    const int height = type.tileHeight();
    const int x0 = tile.x() - margin;
    const int y0 = tile.y() - margin;
    const int x1 = tile.x() + width + margin;
    const int y1 = tile.y() + height + margin;
    // The whole margin rectangle must lie on the map: a tile in column 0 with margin 1 gives x0=-1
    // and is refused.
    if (x0 < 0 || y0 < 0 || x1 > BWAPI::Broodwar->mapWidth() || y1 > BWAPI::Broodwar->mapHeight()) {
        return false;
    }
    // A refinery stands on its geyser, which is never buildable ground.
    if (!type.isRefinery()) {
        for (int x = x0; x < x1; ++x) {
            for (int y = y0; y < y1; ++y) {
                if (!is_tile_free(x, y) || reserved(x, y)) {
                    return false;
                }
            }
        }
    }
    // Only tiles past column 3 get this check; it scans the up to two columns just left of the
    // margin, clamped at column 0.
    if (tile.x() > 3) {
        for (int x = std::max(x0 - 2, 0); x < x0; ++x) {
            for (int y = y0; y < y1; ++y) {
                if (grounded_addon_building_on(x, y)) {
                    return false;
                }
            }
        }
    }
    return true;
}

BWAPI::TilePosition BuildSiteMap::find_site_near(BWAPI::UnitType type, int margin,
                                                 BWAPI::TilePosition start) const {
    const int map_width = BWAPI::Broodwar->mapWidth();
    const int map_height = BWAPI::Broodwar->mapHeight();
    // A map of width 0 or 1 has no site to offer.
    if (map_width <= 1) {
        return BWAPI::TilePositions::None;
    }
    // From start (5,5) the tiles tested are (5,5), (5,6), (6,6), (6,5), (6,4), then leftwards;
    // tiles off the map are stepped over without a test.
    int x = start.x();
    int y = start.y();
    int dx = 0;
    int dy = 1;
    int leg = 1;
    int steps = 0;
    bool grow = false;
    // Legs of 1, 1, 2, 2, 3, 3, ... tiles, turning down, right, up, left (y grows down the map).
    while (true) {
        if (x >= 0 && x < map_width && y >= 0 && y < map_height &&
            fits_at_with_spacing(type, BWAPI::TilePosition(x, y), margin)) {
            return BWAPI::TilePosition(x, y);
        }
        ++steps;
        x += dx;
        y += dy;
        if (steps == leg) {
            steps = 0;
            if (grow) {
                ++leg;
            }
            grow = !grow;
            if (dx == 0) {
                dx = dy;
                dy = 0;
            } else {
                dy = -dx;
                dx = 0;
            }
        }
        // The search ends once a leg reaches the map's width in tiles, whatever the height, and
        // then returns None.
        if (leg >= map_width) {
            break;
        }
    }
    return BWAPI::TilePositions::None;
}

void BuildSiteMap::mark(BWAPI::TilePosition tile, int width, int height, std::uint8_t value) {
    // The loops start at max(tile, 0) and stop at the grid's edge, so only the part of the
    // rectangle inside the grid is written: tile (-1,0) with width 3 marks columns 0 and 1.
    for (int x = std::max(tile.x(), 0); x < tile.x() + width && x < grid.width; ++x) {
        for (int y = std::max(tile.y(), 0); y < tile.y() + height && y < grid.height; ++y) {
            grid.set(x, y, value);
        }
    }
}

void BuildSiteMap::reserve(BWAPI::TilePosition tile, int width, int height) {
    mark(tile, width, height, 1);
}

void BuildSiteMap::release(BWAPI::TilePosition tile, int width, int height) {
    mark(tile, width, height, 0);
}

} // namespace vorn
