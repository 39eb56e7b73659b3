#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include <BWAPI/Position.h>

#include "units/MyUnitGroup.h"

namespace vorn {

// Where the enemy is, as far as the own units have seen: the enemy buildings they saw, each
// remembered where it stood until an own unit sees that place without it, and the places the
// enemy may hold (the start locations other than the own, then the other base locations), each
// until an own unit has looked at it. When every place has been looked at and no building is
// remembered, the search starts over: the enemy has built where nobody looks any more.
class EnemySearch {
public:
    // Adds the depot sites (top-left pixels) not known yet as places to look at; start locations
    // are looked at before the other places.
    void add_places(const std::vector<BWAPI::Position>& depot_sites, bool start_locations);
    // What the own units see now: the enemy buildings among `enemy_buildings` (those in sight)
    // are remembered, the places and remembered buildings within an own unit's sight are
    // looked at.
    void observe(const MyUnitGroup& own, const MyUnitGroup& enemy_buildings);

    // Where to look for the enemy from the position: the nearest remembered building, else the
    // nearest start location not looked at, else the nearest other place not looked at;
    // Positions::Unknown when there is none.
    BWAPI::Position target_from(BWAPI::Position from) const;
    // Whether an attack at the position may still find the enemy there: a remembered building or
    // a place not looked at lies near it.
    bool worth_attacking(BWAPI::Position target) const;

    std::size_t remembered_buildings() const { return buildings.size(); }
    // Places not looked at yet.
    std::size_t places_left() const;

private:
    struct Place {
        BWAPI::Position centre; // of the depot site
        bool start;
        bool looked_at;
    };

    std::map<int, BWAPI::Position> buildings; // by unit id
    std::vector<Place> places;
};

} // namespace vorn
