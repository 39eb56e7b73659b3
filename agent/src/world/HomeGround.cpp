/*
 * Works out, once per game, a walking-distance field from the own depot and the spot where the
 * army waits at home. ready does the work at the first question asked after the terrain analysis
 * is out. It walks the ground from the depot's centre tile and takes the entrance as the nearest
 * chokepoint centre of the home region by the ground. It takes the way out as the nearest other
 * start's depot tile, then places the rally on the shortest way toward it, short of the entrance.
 * rally_point and distance_from_home both go through ready, and reset clears the result for a new
 * game.
 */
#include "world/HomeGround.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWTA.h>

namespace vorn {

namespace {
// A tile whose ways from both ends add up to no more than this over the shortest way lies on it.
constexpr int on_the_way = 32;

// The centre tile of a start location's depot (4 x 3 tiles from its top-left tile).
BWAPI::TilePosition depot_tile(BWAPI::TilePosition start) {
    // For a start at (10, 20) the depot covers columns 10 to 13 and rows 20 to 22, so this gives
    // (12, 21).
    return BWAPI::TilePosition(start.x() + 2, start.y() + 1);
}

BWAPI::Position tile_centre(BWAPI::TilePosition tile) {
    // Tiles are 32 pixels wide, so tile (12, 21) gives pixel (400, 688).
    return BWAPI::Position(tile.x() * 32 + 16, tile.y() * 32 + 16);
}

// The nearest of the tiles by the ground; TilePositions::None when none can be reached.
BWAPI::TilePosition nearest_by_ground(const GroundDistances& field,
                                      const std::vector<BWAPI::TilePosition>& tiles) {
    BWAPI::TilePosition best = BWAPI::TilePositions::None;
    int best_distance = INT_MAX;
    for (const BWAPI::TilePosition& tile : tiles) {
        const int distance = field.to(tile);
        // The comparison is strict, so among equally near tiles the first in the list wins.
        if (distance != GroundDistances::unreachable && distance < best_distance) {
            best = tile;
            best_distance = distance;
        }
    }
    return best;
}
} // namespace

// from_field must be the field walked from `from`, because the tile's own distance in it is taken
// to be 0.
BWAPI::TilePosition tile_on_way(const GroundDistances& from_field, BWAPI::TilePosition from,
                                BWAPI::TilePosition to, int distance) {
    const int length = from_field.to(to);
    if (length == GroundDistances::unreachable) {
        return from;
    }
    // Reuses the ground already read, so only the second walk is paid for.
    const GroundDistances to_field = from_field.from_other_tile(to);
    BWAPI::TilePosition best = from;
    // `from` starts as the answer with a miss of |distance|; only a strictly nearer tile replaces
    // it, so ties keep the first tile in row order.
    int best_miss = std::abs(distance);
    for (int y = 0; y < from_field.height(); ++y) {
        for (int x = 0; x < from_field.width(); ++x) {
            const BWAPI::TilePosition tile(x, y);
            const int there = from_field.to(tile);
            const int back = to_field.to(tile);
            if (there == GroundDistances::unreachable || back == GroundDistances::unreachable ||
                there + back > length + on_the_way) {
                continue;
            }
            // With distance 500, that tile misses by 20.
            const int miss = std::abs(there - distance);
            if (miss < best_miss) {
                best = tile;
                best_miss = miss;
            }
        }
    }
    return best;
}

void HomeGround::reset() {
    worked_out = false;
    from_home = GroundDistances();
    // worked_out is false again, so the next question reads the ground afresh.
    rally = BWAPI::Positions::Unknown;
}

bool HomeGround::ready() {
    if (worked_out) {
        return true;
    }
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    if (!self || !BWTA::isAnalyzed()) {
        // Nothing is kept here, so a later call tries again.
        return false;
    }
    const BWAPI::TilePosition home = depot_tile(self->getStartLocation());
    // Reading and walking the whole map's ground is the costly step, done once per game.
    from_home = GroundDistances(home);
    std::vector<BWAPI::TilePosition> entrances;
    // The home tile may lie in no region; then there is no entrance.
    if (const BWTA::Region* region = BWTA::getRegion(home)) {
        for (const BWTA::Chokepoint* chokepoint : region->getChokepoints()) {
            entrances.push_back(BWAPI::TilePosition(chokepoint->getCenter()));
        }
    }
    std::vector<BWAPI::TilePosition> others;
    for (const BWAPI::TilePosition& start : BWAPI::Broodwar->getStartLocations()) {
        if (start != self->getStartLocation()) {
            others.push_back(depot_tile(start));
        }
    }
    const BWAPI::TilePosition entrance = nearest_by_ground(from_home, entrances);
    BWAPI::TilePosition way_out = nearest_by_ground(from_home, others);
    // There may be no other start at all, or none that can be reached.
    if (way_out == BWAPI::TilePositions::None) {
        way_out = entrance;
    }
    int distance = wait_distance;
    if (entrance != BWAPI::TilePositions::None) {
        // With the entrance 600 pixels away the rally sits 504 out; at 1000 the value 904 is
        // clamped to 768; at 50 the value -46 is clamped to 0.
        distance = std::clamp(from_home.to(entrance) - entrance_margin, 0, wait_distance);
    }
    // Only when neither an entrance nor another start can be reached does the rally fall back to
    // the start tile's top-left pixel.
    rally = way_out == BWAPI::TilePositions::None
                ? BWAPI::Position(self->getStartLocation())
                : tile_centre(tile_on_way(from_home, home, way_out, distance));
    // This is set only after a full run, so a call that returned early never leaves half a result
    // behind.
    worked_out = true;
    return true;
}

BWAPI::Position HomeGround::rally_point() {
    if (!ready()) {
        const BWAPI::Player* self = BWAPI::Broodwar->self();
        return self ? BWAPI::Position(self->getStartLocation()) : BWAPI::Positions::Unknown;
    }
    return rally;
}

int HomeGround::distance_from_home(BWAPI::Position position) {
    return ready() ? from_home.to(position) : GroundDistances::unreachable;
}

} // namespace vorn
