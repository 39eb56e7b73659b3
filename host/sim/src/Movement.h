#pragma once
// How units go where they are sent: ground paths around what cannot be walked, flyers straight;
// workers accelerate and turn, other units move at their top speed at once.
#include <BWAPI/UnitType.h>
#include <sim/Map.h>

#include "Geometry.h"
#include "Pathfinder.h"

namespace sim::detail {

class SimUnit;
class World;

class Movement {
public:
    Movement(World& world, const Map& map);

    // Moves the unit one frame toward goal along a path; true once it stands there.
    bool travel(SimUnit& unit, Point goal);
    void halt(SimUnit& unit);
    void set_position(SimUnit& unit, Point pos);
    // A walkable spot just below the box, for units leaving a producer.
    Point exit_point(const SimUnit& producer, BWAPI::UnitType type) const;
    // The ground paths of the map and which tiles connect.
    const Pathfinder& paths() const { return paths_; }

private:
    World& world_;
    Pathfinder paths_;
};

} // namespace sim::detail
