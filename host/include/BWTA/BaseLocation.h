#pragma once
#include <BWAPI/Position.h>

namespace terrain {
class TerrainModel;
}

namespace BWTA {

class Region;

// A place for a resource depot next to a group of mineral fields and geysers.
class BaseLocation {
public:
    // The index of the base location in the analysis, from 0 in order of creation.
    int getID() const { return id_; }
    // The top-left pixel of the depot site.
    BWAPI::Position getPosition() const { return BWAPI::Position(tile_); }
    // The top-left tile of the depot site.
    BWAPI::TilePosition getTilePosition() const { return tile_; }
    // The region holding the depot site; null only on a map whose site lies on no walkable ground.
    Region* getRegion() const { return region_; }
    bool isStartLocation() const { return start_; }
    // No start location can be reached from here over ground.
    bool isIsland() const { return island_; }
    int getMineralFieldCount() const { return mineral_fields_; }
    int getGeyserCount() const { return geysers_; }

private:
    friend class terrain::TerrainModel;
    BaseLocation() = default;

    int id_ = 0;
    BWAPI::TilePosition tile_;
    Region* region_ = nullptr;
    bool start_ = false;
    bool island_ = false;
    int mineral_fields_ = 0;
    int geysers_ = 0;
};

} // namespace BWTA
