#pragma once
// The enemy buildings that stand, wherever they are. The computer player is the host's own, so it
// may look at the whole map for them: it hunts the last buildings of a beaten enemy without
// sweeping the map, and keeps its expansions away from enemy bases.
#include <vector>

#include <sim/SimGame.h>

namespace opponent::detail {

struct EnemyBuilding {
    int id;
    BWAPI::Position position;
};

std::vector<EnemyBuilding> enemy_buildings(sim::SimGame& game, const BWAPI::Player& player);

} // namespace opponent::detail
