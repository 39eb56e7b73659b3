/*
 * Copies a running game's map into a snapshot. Per tile it reads walkability from the walk tiles,
 * buildability and ground level. It then reads the static mineral fields and geysers, and the
 * start locations that lie on the map. Everything is read once, so later steps work from the
 * snapshot alone.
 */
#include "ReadMap.h"

#include <BWAPI/Unit.h>

namespace terrain {

namespace {

constexpr int kWalkTilesPerTile = 4; // on a side

bool mostly_walkable(const BWAPI::Game& game, int tile_x, int tile_y) {
    int walkable = 0;
    for (int dy = 0; dy < kWalkTilesPerTile; ++dy) {
        for (int dx = 0; dx < kWalkTilesPerTile; ++dx) {
            walkable +=
                game.isWalkable(tile_x * kWalkTilesPerTile + dx, tile_y * kWalkTilesPerTile + dy) ? 1 : 0;
        }
    }
    // Exactly half is enough: 8 walkable walk tiles out of 16 make the tile walkable.
    return 2 * walkable >= kWalkTilesPerTile * kWalkTilesPerTile;
}

void add_resources(const BWAPI::UnitSet& units, ResourceKind kind, MapSnapshot& map) {
    for (const BWAPI::Unit* unit : units) {
        if (!unit) {
            continue;
        }
        const BWAPI::UnitType type = unit->getType();
        const BWAPI::TilePosition tile = unit->getTilePosition();
        Resource resource;
        resource.kind = kind;
        // The footprint, in tiles, comes from the unit's top-left tile and its type's size. The
        // amount is what the unit holds when the map is read.
        resource.area = {tile.x(), tile.y(), type.tileWidth(), type.tileHeight()};
        resource.amount = unit->getResources();
        map.resources.push_back(resource);
    }
}

} // namespace

MapSnapshot read_snapshot(const BWAPI::Game& game) {
    const int width = game.mapWidth(), height = game.mapHeight();
    if (width <= 0 || height <= 0 || width > BWAPI::MAX_MAP_TILES || height > BWAPI::MAX_MAP_TILES) {
        // A size outside the game's limits gives an empty, nameless 0 x 0 snapshot.
        return blank_snapshot(0, 0);
    }
    MapSnapshot map = blank_snapshot(width, height);
    map.name = game.mapName();
    map.file_name = game.mapFileName();
    map.hash = game.mapHash();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = map.index(x, y);
            map.walkable[i] = mostly_walkable(game, x, y);
            map.buildable[i] = game.isBuildable(x, y);
            const int level = game.getGroundHeight(x, y);
            // Clamped into 0..255 to fit the byte per tile.
            map.ground_level[i] = static_cast<std::uint8_t>(level < 0 ? 0 : level > 255 ? 255 : level);
        }
    }
    add_resources(game.getStaticMinerals(), ResourceKind::MineralField, map);
    add_resources(game.getStaticGeysers(), ResourceKind::Geyser, map);
    for (const BWAPI::TilePosition& start : game.getStartLocations()) {
        if (map.inside(start.x(), start.y())) {
            map.start_locations.push_back(start);
        }
    }
    return map;
}

} // namespace terrain
