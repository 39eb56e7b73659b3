#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <BWAPI/Position.h>
#include <rules/BaseMap.h>

namespace terrain {

// The resources' footprints and kinds are the host's shared ones.
using rules::Footprint;
using rules::Resource;
using rules::ResourceKind;

// Everything the analysis reads about a map, copied once so that the analysis never touches
// the running game. Per-tile vectors are row-major, index y * width + x.
struct MapSnapshot {
    std::string name;
    std::string file_name;
    std::string hash; // the host's hash of the map's contents
    int width = 0;    // tiles
    int height = 0;   // tiles
    std::vector<std::uint8_t> walkable;
    std::vector<std::uint8_t> buildable;
    std::vector<std::uint8_t> ground_level;
    std::vector<Resource> resources;
    std::vector<BWAPI::TilePosition> start_locations;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int index(int x, int y) const { return y * width + x; }
    bool is_walkable(int x, int y) const { return inside(x, y) && walkable[index(x, y)]; }
    bool is_buildable(int x, int y) const { return inside(x, y) && buildable[index(x, y)]; }
    int level(int x, int y) const { return inside(x, y) ? ground_level[index(x, y)] : 0; }
};

// An empty map of the given size: nothing walkable, nothing buildable, all on level 0.
MapSnapshot blank_snapshot(int width, int height);

// The map as the search for bases reads it; components is rules::ground_components of it.
rules::BaseMap base_map_of(const MapSnapshot& map, const std::vector<int>& components);

// A hash of every field the analysis reads; equal fingerprints give equal analyses.
std::uint64_t fingerprint(const MapSnapshot& map);

} // namespace terrain
