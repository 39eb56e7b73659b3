/*
 * Checks that an AnalysisData agrees with itself: the map size is in range, there is one region
 * entry per tile, each region's stored tile count matches the number of tiles that name it, and
 * every chokepoint and base index lies within the region list.
 */
#include "AnalysisData.h"

namespace terrain {

bool is_consistent(const AnalysisData& data) {
    if (data.width <= 0 || data.height <= 0 || data.width > BWAPI::MAX_MAP_TILES ||
        data.height > BWAPI::MAX_MAP_TILES ||
        data.region_of_tile.size() != static_cast<std::size_t>(data.width) * data.height) {
        return false;
    }
    const int regions = static_cast<int>(data.regions.size());
    std::vector<int> tiles(regions, 0);
    for (std::int32_t r : data.region_of_tile) {
        if (r < -1 || r >= regions) {
            return false;
        }
        if (r >= 0) {
            ++tiles[r];
        }
    }
    for (int r = 0; r < regions; ++r) {
        // A region that no tile names also fails, so every valid region id covers at least one
        // tile.
        if (tiles[r] != data.regions[r].tile_count || tiles[r] == 0) {
            return false;
        }
    }
    for (const ChokepointData& c : data.chokepoints) {
        if (c.region_a < 0 || c.region_b <= c.region_a || c.region_b >= regions) {
            return false;
        }
    }
    for (const BaseData& b : data.bases) {
        if (b.region < -1 || b.region >= regions) {
            return false;
        }
    }
    return true;
}

} // namespace terrain
