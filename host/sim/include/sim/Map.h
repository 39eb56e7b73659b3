#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <BWAPI/Position.h>

namespace sim {

// A malformed map file: the message names the file, line and column and what was expected.
class MapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most a mineral field or a geyser can hold: the game keeps a resource's amount in 16 bits.
// So even a map covered with fields holds less than the largest int in all.
constexpr int max_resource_amount = 65535;
// The largest map file read: a 256x256 terrain with a field on every other tile and its
// comments fit many times over. A larger file is refused before it is read.
constexpr std::size_t max_map_file_bytes = std::size_t(8) << 20;

// A mineral field or geyser as the map places it, with the resources it starts with.
struct ResourceSpot {
    BWAPI::TilePosition tile; // top-left tile of the resource's footprint
    int amount = 0;
};

// A map in memory. Per-tile vectors are row-major, index y * width + x.
struct Map {
    std::string name;      // the map's title
    std::string file_name; // file name without folders, e.g. "twin-rivers.map"
    std::string path;      // the path it was loaded from
    int width = 0;         // tiles
    int height = 0;        // tiles
    std::vector<std::uint8_t> walkable;
    std::vector<std::uint8_t> buildable;
    std::vector<std::uint8_t> ground_level;           // 0 low, 1 high, 2 very high
    std::vector<BWAPI::TilePosition> start_locations; // top-left tile of each start depot
    std::vector<ResourceSpot> minerals;
    std::vector<ResourceSpot> geysers;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool is_walkable(int x, int y) const { return inside(x, y) && walkable[y * width + x]; }
    bool is_buildable(int x, int y) const { return inside(x, y) && buildable[y * width + x]; }
    int level(int x, int y) const { return inside(x, y) ? ground_level[y * width + x] : 0; }
    // A hash of the contents (terrain and resources), as 16 hex digits.
    std::string content_hash() const;
};

// Reads a map of the project's text format (documented in maps/README.md): a regular file of at
// most max_map_file_bytes. Throws MapError naming the file (and the line and column).
Map load_map_file(const std::string& path);
Map parse_map(const std::string& text, const std::string& file_name);

} // namespace sim
