#pragma once
#include <BWAPI/Position.h>
#include <BWTA/Sets.h>

namespace terrain {
class TerrainModel;
}

namespace BWTA {

// An area of walkable ground on one level, bounded by cliffs, the map's edge and chokepoints.
// Regions, chokepoints and base locations of a map stay valid, unchanged, for the life of the
// process.
class Region {
public:
    // The index of the region in the analysis, from 0 in order of creation.
    int getID() const { return id_; }
    // A pixel inside the region, as far from its walls as any (the centre of that tile).
    // Two regions never share a centre.
    BWAPI::Position getCenter() const { return center_; }
    const ChokepointSet& getChokepoints() const { return chokepoints_; }
    const BaseLocationSet& getBaseLocations() const { return base_locations_; }
    // Whether ground units can walk from this region to the other one.
    bool isReachable(const Region* other) const;
    // The number of build tiles in the region.
    int getTileCount() const { return tile_count_; }
    // The ground level of the region (0 low, higher values higher ground).
    int getGroundLevel() const { return ground_level_; }

private:
    friend class terrain::TerrainModel;
    Region() = default;

    int id_ = 0;
    BWAPI::Position center_;
    ChokepointSet chokepoints_;
    BaseLocationSet base_locations_;
    int tile_count_ = 0;
    int ground_level_ = 0;
    int component_ = 0;
};

} // namespace BWTA
