#include "world/TerrainQueries.h"
#include "world/WorldState.h"

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>

#include <algorithm>

namespace vorn {

namespace {
constexpr int min_scout_target_distance = 500;
// A base location this close to the own start location is the own main.
constexpr double own_main_reach = 128;
// From a depot's top-left pixel to its centre (a depot is 4 x 3 tiles).
const BWAPI::Position depot_centre_offset(64, 48);
// The distance between the points of the sweep over the ground: close enough that a squad
// going from one to the next sees what stands between them.
constexpr int sweep_spacing = 256;
constexpr int walk_tile = 8; // pixels
} // namespace

BWAPI::Position WorldState::enemy_start_position() {
    BWAPI::Player* self = BWAPI::Broodwar->self();
    if (!self) {
        return BWAPI::Positions::Unknown;
    }
    BWAPI::TilePosition own = self->getStartLocation();
    // The whole tile is compared: a start in the own column is still another start.
    for (const BWAPI::TilePosition& start : BWAPI::Broodwar->getStartLocations()) {
        if (start != own) {
            return BWAPI::Position(start);
        }
    }
    return BWAPI::Positions::Unknown;
}

std::vector<BWAPI::Position> WorldState::scout_targets() {
    BWAPI::Position enemy_start = enemy_start_position();
    std::vector<BWAPI::Position> targets{enemy_start};
    for (const BWAPI::Position& base : analysed_base_positions()) {
        if (enemy_start.getApproxDistance(base) >= min_scout_target_distance &&
            base.hasPath(targets.front())) {
            targets.push_back(base);
        }
    }
    return targets;
}

void WorldState::observe_enemy() {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    if (!self) {
        return;
    }
    const BWAPI::Position home(self->getStartLocation());
    // The depot sites other than the own main, by their centres.
    const auto elsewhere = [&](const std::vector<BWAPI::Position>& sites) {
        std::vector<BWAPI::Position> centres;
        for (const BWAPI::Position& site : sites) {
            if (site.getDistance(home) >= own_main_reach) {
                centres.push_back(site + depot_centre_offset);
            }
        }
        return centres;
    };
    std::vector<BWAPI::Position> starts;
    for (const BWAPI::TilePosition& start : BWAPI::Broodwar->getStartLocations()) {
        starts.push_back(BWAPI::Position(start));
    }
    enemy_search_.add_places(elsewhere(starts), EnemySearch::StartLocation);
    enemy_search_.add_places(elsewhere(analysed_base_positions()), EnemySearch::BaseLocation);
    if (!enemy_search_.has_sweep()) {
        const BWAPI::Game* game = BWAPI::Broodwar;
        const BWAPI::Position from = home + depot_centre_offset;
        enemy_search_.set_sweep(
            sweep_spacing, game->mapWidth() * 32, game->mapHeight() * 32, [&](BWAPI::Position point) {
                return game->isWalkable(point.x() / walk_tile, point.y() / walk_tile) && from.hasPath(point);
            });
    }
    const MyUnitGroup& everyone = all_units();
    enemy_search_.observe(everyone.mine(), everyone.enemy().buildings());
}

BWAPI::Position WorldState::attack_target(BWAPI::Position from) const {
    const BWAPI::Position found = enemy_search_.target_from(from);
    return found == BWAPI::Positions::Unknown ? enemy_start_position() : found;
}

BWAPI::TilePosition WorldState::next_expansion_location(BWAPI::TilePosition reference) {
    return next_expansion_location(reference, analysed_base_positions());
}

BWAPI::TilePosition WorldState::next_expansion_location(BWAPI::TilePosition reference,
                                                        const std::vector<BWAPI::Position>& base_locations) {
    if (expansion_sites.empty()) {
        BWAPI::Position origin(reference);
        expansion_sites = base_locations;
        // Stable: equal distances keep the analysis' order.
        std::stable_sort(expansion_sites.begin(), expansion_sites.end(),
                         [&](const BWAPI::Position& a, const BWAPI::Position& b) {
                             return a.getDistance(origin) < b.getDistance(origin);
                         });
    }
    if (expansion_cursor >= static_cast<int>(expansion_sites.size())) {
        return BWAPI::TilePositions::Unknown;
    }
    return BWAPI::TilePosition(expansion_sites[static_cast<std::size_t>(expansion_cursor++)]);
}

} // namespace vorn
