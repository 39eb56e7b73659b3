#pragma once
#include <memory>
#include <string>
#include <vector>

#include <BWTA/BaseLocation.h>
#include <BWTA/Chokepoint.h>
#include <BWTA/Region.h>
#include <BWTA/Sets.h>

#include "AnalysisData.h"

namespace terrain {

// Where a published analysis came from, for the report.
struct Provenance {
    std::string map_name;
    std::string map_file_name;
    std::string map_hash;
    double milliseconds = 0; // time to compute it, or to read it from the cache
    bool from_cache = false;
};

// The objects of one analysed map. Immutable once built: every thread may read it.
class TerrainModel {
public:
    TerrainModel(AnalysisData data, Provenance provenance);
    TerrainModel(const TerrainModel&) = delete;
    TerrainModel& operator=(const TerrainModel&) = delete;

    const AnalysisData& data() const { return data_; }
    const Provenance& provenance() const { return provenance_; }

    const BWTA::RegionSet& regions() const { return regions_; }
    const BWTA::ChokepointSet& chokepoints() const { return chokepoints_; }
    const BWTA::BaseLocationSet& base_locations() const { return base_locations_; }
    const BWTA::BaseLocationSet& start_locations() const { return start_locations_; }

    // The region of a tile; null off the map and on unwalkable ground.
    BWTA::Region* region_at(int tile_x, int tile_y) const;
    // The base location whose depot site has this top-left tile; null when there is none.
    BWTA::BaseLocation* base_at(BWAPI::TilePosition tile) const;

private:
    AnalysisData data_;
    Provenance provenance_;
    std::vector<std::unique_ptr<BWTA::Region>> region_objects_;
    std::vector<std::unique_ptr<BWTA::Chokepoint>> chokepoint_objects_;
    std::vector<std::unique_ptr<BWTA::BaseLocation>> base_objects_;
    BWTA::RegionSet regions_;
    BWTA::ChokepointSet chokepoints_;
    BWTA::BaseLocationSet base_locations_;
    BWTA::BaseLocationSet start_locations_;
};

} // namespace terrain
