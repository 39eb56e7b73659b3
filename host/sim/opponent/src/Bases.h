#pragma once
// Where Nexuses can stand on a map: one base per group of resources, its depot site chosen the
// way the maps lay them out (three tiles clear of every resource, as close to its own resources
// as that allows). Start locations are the depot sites of their bases.
#include <vector>

#include <BWAPI/Position.h>
#include <sim/Map.h>

namespace opponent::detail {

struct Base {
    BWAPI::TilePosition depot; // top-left tile of the Nexus site
    BWAPI::Position centre;    // the Nexus site's centre
};

// Every base of the map whose resources leave room for a Nexus, in the order of their groups.
std::vector<Base> find_bases(const sim::Map& map);

} // namespace opponent::detail
