#pragma once
#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

#include "buildsite/TileGrid.h"

namespace vorn {

// The tiles promised to buildings on their way, and the search for building sites that
// respects them. Coordinates are build tiles.
class BuildSiteMap {
public:
    // A grid of the current map's size, all free, spacing 1.
    BuildSiteMap();

    // The host accepts the type at the top-left tile and no footprint tile is reserved.
    bool fits_at(BWAPI::UnitType type, BWAPI::TilePosition tile) const;
    // Buildable, and no grounded building stands on it.
    bool is_tile_free(int x, int y) const;
    // fits_at, plus a free margin of `margin` tiles on the map around the footprint (and the
    // add-on's room for the Terran buildings that take one), and no grounded add-on building
    // in the two columns to the left whose add-on room the site would take.
    bool fits_at_with_spacing(BWAPI::UnitType type, BWAPI::TilePosition tile, int margin) const;
    // The first fitting tile of a square spiral around `start`, or TilePositions::None.
    BWAPI::TilePosition find_site_near(BWAPI::UnitType type, int margin, BWAPI::TilePosition start) const;

    // Mark or clear a rectangle; cells outside the grid are skipped.
    void reserve(BWAPI::TilePosition tile, int width, int height);
    void release(BWAPI::TilePosition tile, int width, int height);

    TileGrid grid;
    int spacing = 1;

private:
    bool reserved(int x, int y) const;
    void mark(BWAPI::TilePosition tile, int width, int height, std::uint8_t value);
};

} // namespace vorn
