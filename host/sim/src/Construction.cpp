/*
 * Turns a worker's build order into a placed building and grows that building to completion.
 * update_build_order walks the worker to the site, checks the site, money and requirements again,
 * pays, and makes the building by race. update_construction counts the build time down and frees a
 * Terran builder at the end.
 */
#include "Construction.h"

#include "World.h"

namespace sim::detail {

using namespace BWAPI;

namespace {
constexpr double site_reach = 16; // pixels between a worker and the site it builds on
}

Construction::Construction(World& world) : world_(world) {}

void Construction::update_build_order(SimUnit& u) {
    Point centre = Population::footprint_centre(u.build_type, u.build_tile);
    // The footprint in pixels, with tiles of 32: a 4×3 building at tile (10, 5) spans x 320..448
    // and y 160..256.
    Box site{u.build_tile.x() * 32.0, u.build_tile.y() * 32.0,
             (u.build_tile.x() + u.build_type.tileWidth()) * 32.0,
             (u.build_tile.y() + u.build_type.tileHeight()) * 32.0};
    // The worker goes on once it is within site_reach of the footprint, or as soon as travel
    // reports arrival at the centre.
    if (point_box_distance(u.pos, site) > site_reach && !world_.movement().travel(u, centre)) {
        return;
    }
    world_.movement().halt(u);
    UnitType type = u.build_type;
    SimPlayer& p = *u.owner;
    if (!world_.placement().can_build_here(&u, u.build_tile, type, &p, true) ||
        p.mineral_stock < type.mineralPrice() || p.gas_stock < type.gasPrice() ||
        !world_.placement().has_requirements(&p, type)) {
        world_.orders().clear_order(u); // the site is no longer good: the worker stands idle
        return;
    }
    p.mineral_stock -= type.mineralPrice();
    p.gas_stock -= type.gasPrice();
    SimUnit* building = nullptr;
    if (type.isRefinery()) {
        building = world_.placement().free_geyser_at(u.build_tile);
        world_.population().set_owner(*building, &p);
        world_.population().morph_unit(*building, type);
    } else if (u.type.getRace() == Races::Zerg) {
        // A drone becomes the building.
        world_.orders().clear_order(u);
        world_.movement().set_position(u, centre);
        world_.population().morph_unit(u, type);
        building = &u;
    } else {
        building = world_.population().create_building(type, &p, u.build_tile, false, true);
    }
    // A unit that was created already complete is turned back to unfinished with a tenth of its
    // hit points and shields, keeping at least one whole point.
    if (building->completed) {
        world_.population().make_incomplete(*building);
        building->hp = std::max(hp_scale, building->hp / 10);
        building->shields /= 10;
    }
    // A Zerg drone that builds a refinery is used up, because the geyser became the building.
    if (type.isRefinery() && u.type.getRace() == Races::Zerg) {
        world_.population().destroy_unit(u);
        return;
    }
    if (building == &u) {
        return;
    }
    if (u.type.getRace() == Races::Terran) {
        world_.orders().clear_order(u);
        u.order = Order::Constructing;
        u.build_unit = building;
        building->build_unit = &u;
        return;
    }
    world_.orders().clear_order(u); // a Protoss worker is free once the building is placed
}

void Construction::update_construction(SimUnit& u) {
    int build_time = std::max(1, u.type.buildTime());
    if (u.type.isBuilding()) {
        int max_hp = std::max(1, u.type.maxHitPoints()) * hp_scale;
        int max_shields = u.type.maxShields() * hp_scale;
        // Buildings gain nine tenths of their maximum over the build time, on top of the tenth
        // they start with; for example, 1000 × 9 / 10 / 100 frames gives 9 per frame.
        u.hp = std::min(max_hp, u.hp + std::max(1, max_hp * 9 / 10 / build_time));
        u.shields = std::min(max_shields, u.shields + max_shields * 9 / 10 / build_time);
    }
    if (--u.remaining_build > 0) {
        return;
    }
    world_.population().complete(u);
    if (u.type == UnitTypes::Zerg_Hatchery) {
        world_.larvae().start_larvae(u, 0); // a new hall makes its larvae from now on
    }
    if (u.build_unit) {
        SimUnit* builder = u.build_unit;
        u.build_unit = nullptr;
        // The builder is released only while it is still constructing; a builder given another
        // order keeps that order.
        if (builder->alive && builder->order == Order::Constructing) {
            builder->build_unit = nullptr;
            world_.orders().clear_order(*builder);
        }
    }
}

} // namespace sim::detail
