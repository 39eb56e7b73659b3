#pragma once
// Maps and small helpers shared by the runner's tests.
#include <string>

#include <sim/Map.h>

namespace runnertest {

// The shipped two-player map, and a small two-base map for quick games.
inline const std::string two_player_map = "maps/cinder-ford.map";
inline const std::string small_map = "maps/test/open.map";

inline sim::Map load_shipped_map(const std::string& name) {
    return sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/" + name);
}

} // namespace runnertest
