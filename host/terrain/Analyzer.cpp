/*
 * Turns a map snapshot into AnalysisData. Squared wall clearance feeds the area partition, and
 * ground components come from walkability; regions, chokepoints and bases are then described from
 * those per-tile vectors. Regions are described before bases because describe_bases reads each
 * region's component to decide which bases are islands. Every step indexes tiles row-major, so
 * tile % width is x and tile / width is y.
 */
#include "Analyzer.h"

#include <cmath>
#include <cstdlib>

#include <rules/GroundComponents.h>

#include "Chokepoints.h"
#include "Clearance.h"

namespace terrain {

namespace {

// Per region, the centre of the tile farthest from the walls; among equally far tiles the one
// nearest to their mean, so that a long ridge gives its middle.
std::vector<RegionData> describe_regions(const MapSnapshot& map, const AreaPartition& areas,
                                         const std::vector<std::int32_t>& clearance,
                                         const std::vector<int>& components) {
    const int count = areas.area_count;
    std::vector<RegionData> regions(count);
    std::vector<std::int32_t> peak(count, -1);
    std::vector<double> sum_x(count, 0), sum_y(count, 0);
    std::vector<int> peak_tiles(count, 0);
    for (int tile = 0; tile < static_cast<int>(areas.area_of_tile.size()); ++tile) {
        const int r = areas.area_of_tile[tile];
        if (r < 0) {
            continue;
        }
        RegionData& region = regions[r];
        // The level and component come from the region's first tile in row-major order; later
        // tiles of the region do not change them.
        if (region.tile_count++ == 0) {
            region.ground_level = map.ground_level[tile];
            region.component = components[tile];
        }
        // A higher clearance restarts the sums for the peak tiles. For example, clearances 2, 5, 5
        // in one region leave a peak of 5 with two tiles summed, and the first tile is dropped.
        if (clearance[tile] > peak[r]) {
            peak[r] = clearance[tile];
            sum_x[r] = sum_y[r] = 0;
            peak_tiles[r] = 0;
        }
        if (clearance[tile] == peak[r]) {
            sum_x[r] += tile % map.width;
            sum_y[r] += tile / map.width;
            ++peak_tiles[r];
        }
    }
    // In the second pass, the peak tile with the smallest squared distance to the peak tiles' mean
    // wins, and the strict less-than keeps the earliest in row-major order on ties. The centre is
    // that tile's middle pixel: tile (3, 4) gives (112, 144).
    std::vector<double> best(count, -1);
    for (int tile = 0; tile < static_cast<int>(areas.area_of_tile.size()); ++tile) {
        const int r = areas.area_of_tile[tile];
        if (r < 0 || clearance[tile] != peak[r]) {
            continue;
        }
        const double dx = tile % map.width - sum_x[r] / peak_tiles[r];
        const double dy = tile / map.width - sum_y[r] / peak_tiles[r];
        const double d = dx * dx + dy * dy;
        if (best[r] < 0 || d < best[r]) {
            best[r] = d;
            regions[r].centre = BWAPI::Position((tile % map.width) * 32 + 16, (tile / map.width) * 32 + 16);
        }
    }
    return regions;
}

// The region under the depot: its centre tile's, or else any footprint tile's.
int region_of_site(const MapSnapshot& map, const AreaPartition& areas, BWAPI::TilePosition site) {
    const rules::Footprint depot = rules::depot_footprint(site);
    // The centre tile sits at half the footprint; a footprint 4 wide and 3 high at (10, 20) gives
    // (12, 21).
    const int cx = site.x() + depot.width / 2, cy = site.y() + depot.height / 2;
    if (map.inside(cx, cy) && areas.area_of_tile[map.index(cx, cy)] >= 0) {
        return areas.area_of_tile[map.index(cx, cy)];
    }
    // The fallback scans the footprint in row-major order and returns the first tile inside the
    // map that has a region.
    for (int y = site.y(); y < site.y() + depot.height; ++y) {
        for (int x = site.x(); x < site.x() + depot.width; ++x) {
            if (map.inside(x, y) && areas.area_of_tile[map.index(x, y)] >= 0) {
                return areas.area_of_tile[map.index(x, y)];
            }
        }
    }
    return -1;
}

std::vector<BaseData> describe_bases(const MapSnapshot& map, const AreaPartition& areas,
                                     const std::vector<RegionData>& regions,
                                     const std::vector<int>& components, const rules::BaseParams& params) {
    std::vector<BaseData> bases;
    for (const rules::BaseSite& site : rules::find_base_sites(base_map_of(map, components), params)) {
        BaseData base;
        base.tile = site.tile;
        base.start = site.start;
        base.mineral_fields = site.mineral_fields;
        base.geysers = site.geysers;
        base.region = region_of_site(map, areas, site.tile);
        bases.push_back(base);
    }
    // An island: no start location can be reached from it over ground.
    for (BaseData& base : bases) {
        // Start bases are never islands. Any other base stops being one once some start base
        // shares its region's component, so a non-start base with region -1 always stays an
        // island.
        base.island = !base.start;
        for (const BaseData& start : bases) {
            if (start.start && base.region >= 0 && start.region >= 0 &&
                regions[base.region].component == regions[start.region].component) {
                base.island = false;
            }
        }
    }
    return bases;
}

} // namespace

AnalysisData analyze_snapshot(const MapSnapshot& map, const AnalyzerParams& params) {
    // Clearance comes first because the partition is cut along it and describe_regions picks
    // centres by it.
    const std::vector<std::int32_t> clearance = squared_clearance(map);
    const AreaPartition areas = partition_areas(map, clearance, params.regions);
    const std::vector<int> components = rules::ground_components(map.width, map.height, map.walkable);

    AnalysisData data;
    data.width = map.width;
    data.height = map.height;
    data.region_of_tile.assign(areas.area_of_tile.begin(), areas.area_of_tile.end());
    data.regions = describe_regions(map, areas, clearance, components);
    for (const ChokepointShape& shape : find_chokepoints(map, areas)) {
        ChokepointData choke;
        choke.region_a = shape.area_a;
        choke.region_b = shape.area_b;
        choke.centre = shape.centre;
        // The width is rounded to whole pixels for storage.
        choke.width = static_cast<int>(std::lround(shape.width));
        data.chokepoints.push_back(choke);
    }
    data.bases = describe_bases(map, areas, data.regions, components, params.bases);
    return data;
}

} // namespace terrain
