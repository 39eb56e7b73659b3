#pragma once
// Where Nexuses can stand on a map: the bases of the host's rules, the ones the terrain
// analysis publishes as base locations. Start locations are the depot sites of their bases.
#include <vector>

#include <BWAPI/Position.h>
#include <sim/Map.h>

namespace opponent::detail {

struct Base {
    BWAPI::TilePosition depot; // top-left tile of the Nexus site
    BWAPI::Position centre;    // the Nexus site's centre
};

// Every base of the map, ordered by depot tile (row-major).
std::vector<Base> find_bases(const sim::Map& map);

} // namespace opponent::detail
