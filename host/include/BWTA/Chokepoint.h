#pragma once
#include <utility>

#include <BWAPI/Position.h>

namespace terrain {
class TerrainModel;
}

namespace BWTA {

class Region;

// A narrow passage where two regions meet.
class Chokepoint {
public:
    // The index of the chokepoint in the analysis, from 0 in order of creation.
    int getID() const { return id_; }
    // The middle of the passage, in pixels.
    BWAPI::Position getCenter() const { return center_; }
    // The two regions the passage joins, the one with the lower id first.
    const std::pair<Region*, Region*>& getRegions() const { return regions_; }
    // The walkable width of the passage at its centre, in pixels (approximate).
    double getWidth() const { return width_; }

private:
    friend class terrain::TerrainModel;
    Chokepoint() = default;

    int id_ = 0;
    BWAPI::Position center_;
    std::pair<Region*, Region*> regions_{nullptr, nullptr};
    double width_ = 0;
};

} // namespace BWTA
