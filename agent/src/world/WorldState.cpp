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
    forget_units();
}

BWAPI::Position WorldState::next_scout_location() {
    if (scout_locations.empty()) {
        return BWAPI::Positions::Invalid;
    }
    scout_index = (scout_index + 1) % static_cast<unsigned int>(scout_locations.size());
    return scout_locations[scout_index];
}

void WorldState::reserve(BWAPI::UnitType type) {
    reserved_minerals += type.mineralPrice();
    reserved_gas += type.gasPrice();
}

void WorldState::give_back(BWAPI::UnitType type) {
    reserved_minerals -= type.mineralPrice();
    reserved_gas -= type.gasPrice();
}

BWAPI::TilePosition WorldState::find_build_location(BWAPI::UnitType type, BWAPI::TilePosition near) {
    BWAPI::TilePosition site = build_sites.find_site_near(type, build_sites.spacing, near);
    // TilePositions::None lies outside every grid, so a failed search reserves nothing.
    build_sites.reserve(site, type.tileWidth(), type.tileHeight());
    return site;
}

const MyUnitGroup& WorldState::all_units() {
    WorldState& world = instance();
    if (world.units_taken_valid) {
        return world.units_taken;
    }
    const BWAPI::UnitSet& host_units = BWAPI::Broodwar->getAllUnits();
    // Assigned in place: the list keeps its storage from callback to callback.
    world.units_taken.units.assign(host_units.begin(), host_units.end());
    world.units_taken.remove_dead();
    world.units_taken_valid = world.callbacks > 0 && world.reuse_units;
    return world.units_taken;
}

bool WorldState::has_own_unit(BWAPI::UnitType type) {
    return all_units().mine().of_type(type).size() > 0;
}

void WorldState::forget_units() {
    units_taken_valid = false;
}

WorldState::CallbackScope::CallbackScope() {
    WorldState& world = instance();
    ++world.callbacks;
    world.forget_units();
}

WorldState::CallbackScope::~CallbackScope() {
    WorldState& world = instance();
    --world.callbacks;
    world.forget_units();
}

void WorldState::reuse_unit_list(bool reuse) {
    instance().reuse_units = reuse;
}

} // namespace vorn
