#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <BWAPI/Position.h>

#include "units/MyUnitGroup.h"

namespace vorn {

// Where the enemy is, as far as the own units have seen: the enemy buildings they saw, each
// remembered where it stood until an own unit sees that place without it, and the places the
// enemy may hold, each until an own unit has looked at it: the start locations other than the
// own first, then the other base locations, and last the points of a sweep over the whole
// ground, for buildings that stand away from every base. When every place has been looked at
// and no building is remembered, the search starts over: the enemy has built where nobody
// looks any more.
class EnemySearch {
public:
    // The kinds of places, in the order they are looked at.
    enum Tier { StartLocation, BaseLocation, Sweep };

    // Adds the start or base locations (their centres) not known yet.
    void add_places(const std::vector<BWAPI::Position>& centres, Tier tier);
    // The sweep: the points of a grid with the spacing over a map of the size (pixels) for which
    // `usable` holds (ground the squads can reach).
    void set_sweep(int spacing, int width, int height, const std::function<bool(BWAPI::Position)>& usable);
    bool has_sweep() const { return sweep_spacing > 0; }
    // What the own units see now: the enemy buildings among `enemy_buildings` (those in sight)
    // are remembered, the places and remembered buildings within an own unit's sight are
    // looked at.
    void observe(const MyUnitGroup& own, const MyUnitGroup& enemy_buildings);

    // Where to look for the enemy from the position: the nearest remembered building, else the
    // nearest place not looked at of the first tier that has one; Positions::Unknown when there
    // is none.
    BWAPI::Position target_from(BWAPI::Position from) const;
    // Whether an attack at the position may still find the enemy there: a remembered building or
    // a place not looked at lies near it.
    bool worth_attacking(BWAPI::Position target) const;

    std::size_t remembered_buildings() const { return buildings.size(); }
    // Places not looked at yet, sweep points included.
    std::size_t places_left() const;

private:
    struct Place {
        BWAPI::Position centre;
        Tier tier;
        bool looked_at;
    };
    enum class Point : std::uint8_t { Unusable, Open, LookedAt };

    BWAPI::Position sweep_point(std::size_t index) const;
    // Marks the sweep points the unit sees.
    void look_from(const BWAPI::Unit* unit);
    void start_over();

    std::map<int, BWAPI::Position> buildings; // by unit id
    std::vector<Place> places;
    int sweep_spacing = 0;
    int sweep_columns = 0;
    std::vector<Point> sweep_points; // row by row
};

} // namespace vorn
