#pragma once
// The result of an analysis as plain values, apart from the BWTA objects: what the cache
// stores and reads back, and what TerrainModel builds the objects from.
#include <cstdint>
#include <vector>

#include <BWAPI/Position.h>

namespace terrain {

// One region; its index in AnalysisData::regions is its id.
struct RegionData {
    BWAPI::Position centre; // pixels
    int tile_count = 0;
    int ground_level = 0;
    int component = 0; // regions with equal components are joined by ground
};

// One passage between two regions, by their indexes.
struct ChokepointData {
    int region_a = 0; // the lower region index
    int region_b = 0;
    BWAPI::Position centre; // pixels
    int width = 0;          // pixels
};

// One base location at the top-left tile of its depot site; its index in AnalysisData::bases
// is its id.
struct BaseData {
    BWAPI::TilePosition tile;
    int region = -1; // -1: the site lies on no region
    bool start = false;
    bool island = false;
    int mineral_fields = 0;
    int geysers = 0;
};

// The result of analysing a map, as plain values that refer to each other by index.
struct AnalysisData {
    int width = 0;                            // tiles
    int height = 0;                           // tiles
    std::vector<std::int32_t> region_of_tile; // -1 for unwalkable tiles
    std::vector<RegionData> regions;
    std::vector<ChokepointData> chokepoints;
    std::vector<BaseData> bases;
};

// Whether every index inside the data is in range and the sizes agree; a cache file that
// parses but fails this is ignored.
bool is_consistent(const AnalysisData& data);

} // namespace terrain
