#include "world/WorldState.h"

#include <BWAPI/Game.h>

namespace vorn {

WorldState& WorldState::instance() {
    static WorldState world;
    return world;
}

void WorldState::start_game() {
    gamestate = Gamestate();
    income = IncomeHistory();
    build_sites = BuildSiteMap();
    reserved_minerals = 0;
    reserved_gas = 0;
    scout_locations.clear();
    scout_index = 0;
    enemy_search = EnemySearch();
    expansion_sites.clear();
    expansion_cursor = 1;
}

BWAPI::Position WorldState::next_scout_location() {
    if (scout_locations.empty()) {
        return BWAPI::Positions::Invalid;
    }
    scout_index = (scout_index + 1) % static_cast<unsigned int>(scout_locations.size());
    return scout_locations[scout_index];
}

BWAPI::TilePosition WorldState::find_build_location(BWAPI::UnitType type, BWAPI::TilePosition near) {
    BWAPI::TilePosition site = build_sites.find_site_near(type, build_sites.spacing, near);
    // TilePositions::None lies outside every grid, so a failed search reserves nothing.
    build_sites.reserve(site, type.tileWidth(), type.tileHeight());
    return site;
}

MyUnitGroup WorldState::all_units() {
    MyUnitGroup all;
    for (BWAPI::Unit* unit : BWAPI::Broodwar->getAllUnits()) {
        all.units.push_back(unit);
    }
    all.remove_dead();
    return all;
}

} // namespace vorn
