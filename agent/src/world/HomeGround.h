#pragma once
#include <optional>

#include <BWAPI/Position.h>

#include "world/GroundDistances.h"

namespace vorn {

// The own main as the ground around it: how far places are from it on foot, and where the army
// waits at home. Worked out once per game, when first asked after the terrain analysis is out.
class HomeGround {
public:
    // A new game: nothing worked out yet.
    void reset();

    // Where new units gather and the army waits: inside the main, on the ground way from its
    // depot toward the nearest other start location, short of the main's entrance (the
    // nearest chokepoint of its region, by the ground) and no farther than wait_distance from
    // the depot. The own start position while the analysis is not out or there is no own
    // start; the way toward the entrance where no other start can be reached.
    BWAPI::Position rally_point();
    // The walking distance from the own depot, in pixels; GroundDistances::unreachable while
    // the analysis is not out, for a place off the ground or one that cannot be reached.
    int distance_from_home(BWAPI::Position position);

    // The farthest the army waits from the depot.
    static constexpr int wait_distance = 768;
    // How far short of the entrance it waits.
    static constexpr int entrance_margin = 96;

private:
    // Works the home out once the analysis is out; false before.
    bool ready();

    bool worked_out = false;
    GroundDistances from_home;
    BWAPI::Position rally;
};

// The tile on a shortest ground way from `from` to `to` whose distance from `from` comes nearest
// to `distance`; `from` itself when `to` cannot be reached.
BWAPI::TilePosition tile_on_way(const GroundDistances& from_field, BWAPI::TilePosition from,
                                BWAPI::TilePosition to, int distance);

} // namespace vorn
