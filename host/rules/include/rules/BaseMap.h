#pragma once
// What the search for bases reads about a map as it is at the start of a game.
#include <cstdint>
#include <vector>

#include <BWAPI/Position.h>
#include <rules/Footprint.h>

namespace rules {

enum class ResourceKind : std::uint8_t { MineralField, Geyser };

// A mineral field or geyser as the map places it.
struct Resource {
    ResourceKind kind = ResourceKind::MineralField;
    Footprint area;
    int amount = 0;
};

// Per-tile vectors are row-major, index y * width + x.
struct BaseMap {
    int width = 0;  // tiles
    int height = 0; // tiles
    std::vector<std::uint8_t> buildable;
    std::vector<std::uint8_t> ground_level;
    std::vector<int> components; // ground_components of the map
    std::vector<Resource> resources;
    std::vector<BWAPI::TilePosition> start_locations;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int index(int x, int y) const { return y * width + x; }
    int level(int x, int y) const { return inside(x, y) ? ground_level[index(x, y)] : 0; }
};

} // namespace rules
