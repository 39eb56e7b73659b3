/*
 * Builds empty snapshots, converts a snapshot into the base search's map, and fingerprints the
 * fields the analysis reads.
 */
#include "MapSnapshot.h"

#include <common/Hash.h>

namespace terrain {

MapSnapshot blank_snapshot(int width, int height) {
    MapSnapshot map;
    map.width = width;
    map.height = height;
    const auto tiles = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Each per-tile vector holds width times height entries.
    map.walkable.assign(tiles, 0);
    map.buildable.assign(tiles, 0);
    map.ground_level.assign(tiles, 0);
    return map;
}

rules::BaseMap base_map_of(const MapSnapshot& map, const std::vector<int>& components) {
    rules::BaseMap bases;
    bases.width = map.width;
    bases.height = map.height;
    bases.buildable = map.buildable;
    bases.ground_level = map.ground_level;
    bases.components = components;
    bases.resources = map.resources;
    bases.start_locations = map.start_locations;
    return bases;
}

// The name, file name and host hash are left out, so snapshots with the same terrain, resources
// and start locations share a fingerprint whatever they are called.
std::uint64_t fingerprint(const MapSnapshot& map) {
    common::Fnv1a hash;
    hash.add_int(map.width);
    hash.add_int(map.height);
    hash.add_bytes(map.walkable.data(), map.walkable.size());
    hash.add_bytes(map.buildable.data(), map.buildable.size());
    hash.add_bytes(map.ground_level.data(), map.ground_level.size());
    // Each list's length goes in before its items, so items cannot shift from one list into the
    // next to make two different snapshots hash alike.
    hash.add_int(static_cast<std::int64_t>(map.resources.size()));
    for (const Resource& r : map.resources) {
        hash.add_int(static_cast<int>(r.kind));
        hash.add_int(r.area.x);
        hash.add_int(r.area.y);
        hash.add_int(r.area.width);
        hash.add_int(r.area.height);
        hash.add_int(r.amount);
    }
    hash.add_int(static_cast<std::int64_t>(map.start_locations.size()));
    for (const BWAPI::TilePosition& start : map.start_locations) {
        hash.add_int(start.x());
        hash.add_int(start.y());
    }
    return hash.value();
}

} // namespace terrain
