/*
 * Implements the public BWTA entry points on top of the terrain Registry. readMap snapshots the
 * current game and hands it to the registry, analyze runs the analysis, and every query reads
 * whichever TerrainModel the registry has published. Until a model is published, the queries
 * return empty sets or null.
 */
#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWTA/Terrain.h>
#include <BWTA/Testing.h>

#include <utility>

#include "ReadMap.h"
#include "Registry.h"

namespace BWTA {

namespace {

const terrain::TerrainModel* published() {
    return terrain::Registry::instance().published();
}

// These shared empty sets let the set getters return a reference even when no model is published.
const BaseLocationSet no_bases;
const RegionSet no_regions;
const ChokepointSet no_chokepoints;

} // namespace

void readMap() {
    terrain::Registry& registry = terrain::Registry::instance();
    try {
        if (!BWAPI::Broodwar) {
            registry.unload();
            return;
        }
        terrain::MapSnapshot map = terrain::read_snapshot(*BWAPI::Broodwar);
        // The analysis of this map is work that the game may wait for (see
        // Game::beginBackgroundWork): its token goes with the map, and analyze drops it.
        registry.load(std::move(map), terrain::options_from_environment(),
                      BWAPI::Broodwar->beginBackgroundWork());
    } catch (...) {
        // Any exception while reading the map leaves no map loaded, exactly as when there is no
        // game, so queries fall back to their empty results.
        registry.unload();
    }
}

void analyze() {
    terrain::Registry::instance().analyze();
}

bool isAnalyzed() {
    return published() != nullptr;
}

const BaseLocationSet& getBaseLocations() {
    const terrain::TerrainModel* model = published();
    return model ? model->base_locations() : no_bases;
}

const BaseLocationSet& getStartLocations() {
    const terrain::TerrainModel* model = published();
    return model ? model->start_locations() : no_bases;
}

const RegionSet& getRegions() {
    const terrain::TerrainModel* model = published();
    return model ? model->regions() : no_regions;
}

const ChokepointSet& getChokepoints() {
    const terrain::TerrainModel* model = published();
    return model ? model->chokepoints() : no_chokepoints;
}

Region* getRegion(BWAPI::TilePosition tile) {
    const terrain::TerrainModel* model = published();
    return model ? model->region_at(tile.x(), tile.y()) : nullptr;
}

Region* getRegion(BWAPI::Position position) {
    return getRegion(BWAPI::TilePosition(position));
}

BaseLocation* getStartLocation(const BWAPI::Player* player) {
    const terrain::TerrainModel* model = published();
    if (!model || !player) {
        return nullptr;
    }
    BaseLocation* base = model->base_at(player->getStartLocation());
    // A base found at the player's start tile counts only if it is itself marked as a start
    // location.
    return base && base->isStartLocation() ? base : nullptr;
}

namespace testing {

void set_before_publish_hook(std::function<void()> hook) {
    terrain::Registry::instance().set_before_publish_hook(std::move(hook));
}

} // namespace testing

} // namespace BWTA
