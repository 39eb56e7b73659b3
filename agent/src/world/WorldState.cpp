/*
 * Holds the one shared world object and its per-game state. start_game resets everything except
 * the id counter. reserve and give_back keep running totals of promised minerals and gas, and each
 * reserve must be matched by a give_back of the same amounts. all_units caches the host's unit
 * list only while a CallbackScope is open and reuse is on. forget_units and entering or leaving
 * any scope invalidate that list.
 */
#include "world/WorldState.h"

#include <BWAPI/Game.h>

namespace vorn {

WorldState& WorldState::instance() {
    // The object is built on first use and lives until the library unloads.
    static WorldState world;
    return world;
}

void WorldState::start_game() {
    gamestate_ = Gamestate();
    income_ = IncomeHistory();
    build_sites_ = BuildSiteMap();
    reserved_minerals_ = 0;
    reserved_gas_ = 0;
    scout_locations_.clear();
    scout_index_ = 0;
    enemy_search_ = EnemySearch();
    expansion_sites.clear();
    // Starting at 1 skips the nearest analysed base, which is the own main.
    expansion_cursor = 1;
    forget_units();
}

BWAPI::Position WorldState::next_scout_location() {
    if (scout_locations_.empty()) {
        return BWAPI::Positions::Invalid;
    }
    // With three locations and the index at 0, the first call returns the second location; the
    // first is served only after wrapping.
    scout_index_ = (scout_index_ + 1) % static_cast<unsigned int>(scout_locations_.size());
    return scout_locations_[scout_index_];
}

void WorldState::reserve(BWAPI::UnitType type) {
    reserve(type.mineralPrice(), type.gasPrice());
}

void WorldState::give_back(BWAPI::UnitType type) {
    give_back(type.mineralPrice(), type.gasPrice());
}

void WorldState::reserve(int minerals, int gas) {
    reserved_minerals_ += minerals;
    reserved_gas_ += gas;
}

void WorldState::give_back(int minerals, int gas) {
    reserved_minerals_ -= minerals;
    reserved_gas_ -= gas;
}

void WorldState::update_income() {
    income_.update();
}

void WorldState::record_income(int frame, int minerals, int gas) {
    income_.record(frame, minerals, gas);
}

void WorldState::release_site(BWAPI::TilePosition site, BWAPI::UnitType type) {
    build_sites_.release(site, type.tileWidth(), type.tileHeight());
}

int WorldState::next_id() {
    // Pre-increment makes the first id 1.
    return ++behaviour_counter_;
}

void WorldState::add_scout_location(BWAPI::Position location) {
    scout_locations_.push_back(location);
}

BWAPI::TilePosition WorldState::find_build_location(BWAPI::UnitType type, BWAPI::TilePosition near) {
    BWAPI::TilePosition site = build_sites_.find_site_near(type, build_sites_.spacing, near);
    // TilePositions::None lies outside every grid, so a failed search reserves nothing.
    build_sites_.reserve(site, type.tileWidth(), type.tileHeight());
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
    // Outside a scope, or with reuse off, the list is never marked reusable, so every call refills
    // it.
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
    // Scopes may nest, so a count is kept. Dropping the list on entry ensures a list from an
    // earlier callback is never served.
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
