/*
 * Decides whether a building may stand on a tile and whether a player meets a type's requirements,
 * using only the World's map and Population. The inputs are the map's buildable tiles, the count
 * of buildings and resources covering each tile, and the spatial grid that finds units near a
 * point. can_build_here runs its checks cheapest first and returns at the first that fails: type,
 * map bounds, geyser for a refinery, tiles, ground units in the way, resource gap for depots, then
 * Pylon power. Placement keeps no state besides its reference to the World.
 */
#include "Placement.h"

#include <rules/Footprint.h>

#include "World.h"

namespace sim::detail {

using namespace BWAPI;

namespace {
// The power field of a Pylon: an ellipse around its centre, in pixels.
constexpr double power_half_width = 256;
constexpr double power_half_height = 160;

// Protoss types other than the Nexus, Pylon and Assimilator; every other race's type needs no
// power.
bool needs_power(UnitType type) {
    return type.getRace() == Races::Protoss && type != UnitTypes::Protoss_Nexus &&
           type != UnitTypes::Protoss_Pylon && type != UnitTypes::Protoss_Assimilator;
}

// Edges are exclusive, so boxes that only touch, as when a.right equals b.left, do not overlap.
bool overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
} // namespace

Placement::Placement(const World& world) : world_(world) {}

// Looks within 32 pixels of the centre a geyser footprint at this tile would have, and keeps a
// living geyser whose footprint starts exactly at the tile; with several matches the last one
// visited wins.
SimUnit* Placement::free_geyser_at(TilePosition tile) const {
    SimUnit* found = nullptr;
    Point centre = Population::footprint_centre(UnitTypes::Resource_Vespene_Geyser, tile);
    world_.population().grid().for_each_near(centre, 32, [&](SimUnit& u) {
        if (u.alive && u.type == UnitTypes::Resource_Vespene_Geyser &&
            Population::footprint_top_left(u) == tile) {
            found = &u;
        }
    });
    return found;
}

// A null player accepts a Pylon of any owner; the search radius is the ellipse's longer half axis,
// so every Pylon whose field could hold the centre is visited.
bool Placement::powered(const SimPlayer* player, TilePosition tile, UnitType type) const {
    Point c = Population::footprint_centre(type, tile);
    bool found = false;
    world_.population().grid().for_each_near(c, power_half_width, [&](SimUnit& u) {
        if (found || !u.alive || !u.completed || u.type != UnitTypes::Protoss_Pylon ||
            (player && u.owner != player)) {
            return;
        }
        // Distances are scaled to the ellipse: a Pylon 128 px to the side and 80 px above gives
        // 0.25 + 0.25 = 0.5, powered, while one exactly 256 px to the side gives 1.0, not powered.
        double dx = (c.x - u.pos.x) / power_half_width, dy = (c.y - u.pos.y) / power_half_height;
        found = dx * dx + dy * dy < 1.0;
    });
    return found;
}

bool Placement::can_build_here(const SimUnit* builder, TilePosition tile, UnitType type,
                               const SimPlayer* player, bool ignore_own_units) const {
    // Mineral fields and geysers are resource containers that are not refineries, so they are
    // refused here, while a refinery passes.
    if (!type.isBuilding() || (type.isResourceContainer() && !type.isRefinery())) {
        return false;
    }
    const Map& map = world_.map();
    int w = type.tileWidth(), h = type.tileHeight();
    // The whole footprint must lie on the map: a 4-wide type at tile x = width - 3 fails.
    if (tile.x() < 0 || tile.y() < 0 || tile.x() + w > map.width || tile.y() + h > map.height) {
        return false;
    }
    // A refinery's tiles are covered by its geyser, which counts as occupied, so it skips the tile
    // checks and needs only the geyser.
    if (type.isRefinery()) {
        return free_geyser_at(tile) != nullptr;
    }
    for (int y = tile.y(); y < tile.y() + h; ++y) {
        for (int x = tile.x(); x < tile.x() + w; ++x) {
            if (!map.is_buildable(x, y) || world_.population().occupied(x, y)) {
                return false;
            }
        }
    }
    // The footprint in pixels, 32 per tile, compared against each unit's box.
    Box site{tile.x() * 32.0, tile.y() * 32.0, (tile.x() + w) * 32.0, (tile.y() + h) * 32.0};
    Point centre = Population::footprint_centre(type, tile);
    bool blocked = false;
    // Reach is half the longer side in pixels plus 64; buildings and resources are left out here
    // because the occupancy check above already covered them, and units inside another are not on
    // the ground.
    world_.population().grid().for_each_near(centre, std::max(w, h) * 16.0 + 64, [&](SimUnit& u) {
        if (blocked || !u.alive || &u == builder || u.inside || u.type.isBuilding() || u.is_resource() ||
            u.type.isFlyer() || (ignore_own_units && u.owner == player)) {
            return;
        }
        blocked = overlaps(u.box(), site);
    });
    if (blocked) {
        return false;
    }
    // Any resource or refinery whose footprint lies fewer than depot_resource_gap tiles from the
    // depot's blocks it; the reach adds four tiles beyond the gap to leave room for the resource's
    // own footprint around its centre.
    if (type.isResourceDepot()) {
        const rules::Footprint depot = rules::footprint_of(type, tile);
        const double reach = std::max(w, h) * 16.0 + (rules::depot_resource_gap + 4) * 32.0;
        world_.population().grid().for_each_near(centre, reach, [&](SimUnit& u) {
            if (!blocked && u.alive && (u.is_resource() || u.type.isRefinery()) &&
                rules::tile_gap(depot, rules::footprint_of(u.type, Population::footprint_top_left(u))) <
                    rules::depot_resource_gap) {
                blocked = true;
            }
        });
        if (blocked) {
            return false;
        }
    }
    // Power is checked last since it is the only test that needs the Pylons.
    return !needs_power(type) || powered(player, tile, type);
}

// The producer named by whatBuilds is skipped; every other required type needs at least one
// completed unit, and a null player counts zero and so fails any such requirement.
bool Placement::has_requirements(const SimPlayer* player, UnitType type) const {
    UnitType producer = type.whatBuilds().first;
    for (const auto& entry : type.requiredUnits()) {
        if (entry.first != producer && world_.population().completed_count(player, entry.first) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace sim::detail
