#include "World.h"

#include <algorithm>
#include <random>

#include <rules/Footprint.h>

namespace sim::detail {

namespace {
using namespace BWAPI;

bool by_id(const SimUnit* a, const SimUnit* b) {
    return a->id < b->id;
}

int initial_hit_points(UnitType type) {
    return std::max(1, type.maxHitPoints()) * hp_scale;
}

// The start locations in the order players take them: the map's order when every location
// is taken (or more players come than there are locations), else an order drawn from the seed.
std::vector<TilePosition> start_order(std::vector<TilePosition> starts, std::size_t players,
                                      std::uint64_t seed) {
    if (starts.size() <= players) {
        return starts;
    }
    std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32), 0x57a27u};
    std::mt19937_64 random(seeds);
    // Fisher-Yates by hand: std::shuffle's order differs between standard libraries.
    for (std::size_t i = starts.size() - 1; i > 0; --i) {
        std::swap(starts[i], starts[static_cast<std::size_t>(random() % (i + 1))]);
    }
    return starts;
}

int max_sight_of_all_types() {
    int best = 0;
    for (UnitType t : UnitTypes::allUnitTypes()) {
        best = std::max(best, t.sightRange());
    }
    return best;
}
} // namespace

World::World(Map map_in, std::vector<PlayerSpec> specs, GameOptions options_in)
    : map(std::move(map_in)), options(std::move(options_in)), paths(map), grid(map.width, map.height),
      fields(map.width, map.height), occupancy(static_cast<std::size_t>(map.width * map.height), 0),
      max_sight(max_sight_of_all_types()) {
    std::vector<TilePosition> starts = start_order(map.start_locations, specs.size(), options.seed);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        players.push_back(
            std::make_unique<SimPlayer>(*this, static_cast<int>(i), specs[i].name, specs[i].race, false));
        players.back()->start = i < starts.size() ? starts[i] : TilePositions::None;
    }
    players.push_back(
        std::make_unique<SimPlayer>(*this, static_cast<int>(specs.size()), "Neutral", Races::None, true));
    completed_units.resize(players.size(), {});
    if (!options.replay && options.self_index >= 0 && options.self_index < static_cast<int>(specs.size())) {
        self_player = players[static_cast<std::size_t>(options.self_index)].get();
    }
    acting = self_player;

    for (const auto& m : map.minerals) {
        SimUnit* u = create_building(UnitTypes::Resource_Mineral_Field, neutral_player(), m.tile, true);
        u->resources = m.amount;
        u->static_resource = true;
        static_minerals.push_back(u);
    }
    for (const auto& g : map.geysers) {
        SimUnit* u = create_building(UnitTypes::Resource_Vespene_Geyser, neutral_player(), g.tile, true);
        u->resources = g.amount;
        u->static_resource = true;
        static_geysers.push_back(u);
    }
    for (std::size_t i = 0; i + 1 < players.size(); ++i) {
        SimPlayer& p = *players[i];
        p.mineral_stock = 50;
        if (!options.start_units || p.start == TilePositions::None) {
            continue;
        }
        UnitType depot =
            p.race.getCenter() == UnitTypes::None ? UnitTypes::Protoss_Nexus : p.race.getCenter();
        UnitType worker =
            p.race.getWorker() == UnitTypes::None ? UnitTypes::Protoss_Probe : p.race.getWorker();
        SimUnit* centre = create_building(depot, &p, p.start, true);
        for (int w = 0; w < 4; ++w) {
            Point spot = exit_point(*centre, worker);
            spot.x += (w - 1.5) * 20;
            int tx = static_cast<int>(spot.x) / 32, ty = static_cast<int>(spot.y) / 32;
            if (!paths.walkable(tx, ty) && paths.nearest_tile(-1, tx, ty)) {
                spot = {tx * 32.0 + 16, ty * 32.0 + 16};
            }
            create_unit(worker, &p, spot, true);
        }
        if (p.race == Races::Zerg) {
            create_unit(UnitTypes::Zerg_Overlord, &p, exit_point(*centre, UnitTypes::Zerg_Overlord), true);
            start_larvae(*centre, 3); // the game starts with three
        }
    }
}

World::~World() = default;

Point World::footprint_centre(UnitType type, TilePosition top_left) {
    const Position centre = rules::centre_of(rules::footprint_of(type, top_left));
    return {static_cast<double>(centre.x()), static_cast<double>(centre.y())};
}

TilePosition World::footprint_top_left(const SimUnit& unit) const {
    return TilePosition(static_cast<int>(unit.pos.x - unit.type.tileWidth() * 16.0) / 32,
                        static_cast<int>(unit.pos.y - unit.type.tileHeight() * 16.0) / 32);
}

SimUnit* World::create_unit(UnitType type, SimPlayer* owner, Point pos, bool completed, bool paid) {
    if (!owner) {
        owner = neutral_player();
    }
    int id = static_cast<int>(units.size());
    units.push_back(std::make_unique<SimUnit>(*this, id, type, owner, pos));
    SimUnit& u = *units.back();
    u.hp = initial_hit_points(type);
    u.shields = type.maxShields() * hp_scale;
    u.completed = completed;
    if (!completed) {
        u.remaining_build = std::max(1, type.buildTime());
        if (type.isBuilding()) {
            // A building starts at a tenth of its hit points and shields and grows with its work.
            u.hp = std::max(hp_scale, u.hp / 10);
            u.shields /= 10;
        }
    }
    u.next_scan = frame + 1 + id % 8;
    alive.push_back(&u);
    grid.insert(u);
    account(u, 1);
    if (!paid) {
        owner->supply_used += type.supplyRequired();
    }
    add_event(EventKind::Create, &u);
    invalidate_vision();
    if (completed &&
        (type == UnitTypes::Zerg_Hatchery || type == UnitTypes::Zerg_Lair || type == UnitTypes::Zerg_Hive)) {
        start_larvae(u, 0); // it makes its larvae from now on
    }
    return &u;
}

SimUnit* World::create_building(UnitType type, SimPlayer* owner, TilePosition top_left, bool completed,
                                bool paid) {
    return create_unit(type, owner, footprint_centre(type, top_left), completed, paid);
}

void World::account(SimUnit& u, int sign) {
    SimPlayer& p = *u.owner;
    if (u.type.isBuilding() && !u.is_resource()) {
        p.buildings += sign;
        p.ever_had_building = p.ever_had_building || sign > 0;
    }
    if (u.completed) {
        completed_units[static_cast<std::size_t>(p.id)][static_cast<std::size_t>(u.type.getID())] += sign;
        p.supply_provided += sign * u.type.supplyProvided();
        if (u.type.isResourceDepot()) {
            auto place = std::lower_bound(p.depots.begin(), p.depots.end(), &u, by_id);
            if (sign > 0) {
                p.depots.insert(place, &u);
            } else if (place != p.depots.end() && *place == &u) {
                p.depots.erase(place);
            }
        }
    }
    if (u.type.isMineralField()) {
        if (sign > 0) {
            fields.insert(u);
        } else {
            fields.remove(u);
        }
    }
    if (u.type.isBuilding() || u.is_resource()) {
        TilePosition tl = footprint_top_left(u);
        for (int y = tl.y(); y < tl.y() + u.type.tileHeight(); ++y) {
            for (int x = tl.x(); x < tl.x() + u.type.tileWidth(); ++x) {
                if (map.inside(x, y)) {
                    occupancy[static_cast<std::size_t>(y * map.width + x)] += sign;
                }
            }
        }
    }
}

void World::destroy_unit(SimUnit& u) {
    if (!u.alive) {
        return;
    }
    account(u, -1);
    u.owner->supply_used -= u.type.supplyRequired();
    // Paid entries that never started give their supply back; the unit in training dies with
    // its producer.
    auto entry = u.queue.begin();
    if (u.training_started && entry != u.queue.end()) {
        ++entry;
    }
    for (; entry != u.queue.end(); ++entry) {
        u.owner->supply_used -= entry->supplyRequired();
    }
    if (u.type == UnitTypes::Zerg_Egg && !u.queue.empty()) {
        u.owner->supply_used -= hatch_count(u.queue.front()) * u.queue.front().supplyRequired();
    }
    u.queue.clear();
    if (u.in_training) {
        SimUnit* inside = u.in_training;
        u.in_training = nullptr;
        destroy_unit(*inside);
    }
    if (u.remaining_upgrade > 0) {
        u.owner->upgrading[static_cast<std::size_t>(u.upgrade_type.getID())] = false;
        u.remaining_upgrade = 0;
    }
    release_resource(u);
    leave_hall(u);
    u.alive = false;
    u.hp = 0;
    u.shields = 0;
    u.moving = false;
    u.attacking = false;
    grid.remove(u);
    alive.erase(std::lower_bound(alive.begin(), alive.end(), &u, by_id));
    selected.erase(std::remove(selected.begin(), selected.end(), &u), selected.end());
    add_event(EventKind::Destroy, &u);
    invalidate_vision();
    hall_lost(u);
    // A refinery leaves its geyser behind.
    if (u.type.isRefinery() && u.resources > 0) {
        SimUnit* geyser = create_building(UnitTypes::Resource_Vespene_Geyser, neutral_player(),
                                          footprint_top_left(u), true);
        geyser->resources = u.resources;
    }
}

void World::morph_unit(SimUnit& u, UnitType type) {
    if (!u.alive) {
        return;
    }
    account(u, -1);
    u.owner->supply_used += type.supplyRequired() - u.type.supplyRequired();
    u.type = type;
    u.hp = initial_hit_points(type);
    u.shields = type.maxShields() * hp_scale;
    account(u, 1);
    add_event(EventKind::Morph, &u);
    invalidate_vision();
}

void World::set_owner(SimUnit& u, SimPlayer* owner) {
    account(u, -1);
    u.owner->supply_used -= u.type.supplyRequired();
    u.owner = owner;
    u.owner->supply_used += u.type.supplyRequired();
    account(u, 1);
    invalidate_vision();
}

void World::complete(SimUnit& u) {
    account(u, -1);
    u.completed = true;
    u.remaining_build = 0;
    account(u, 1);
}

SimPlayer* World::player_by_id(int id) const {
    return id >= 0 && id < static_cast<int>(players.size()) ? players[static_cast<std::size_t>(id)].get()
                                                            : nullptr;
}

int World::completed_count(const SimPlayer* player, UnitType type) const {
    return player
               ? completed_units[static_cast<std::size_t>(player->id)][static_cast<std::size_t>(type.getID())]
               : 0;
}

} // namespace sim::detail
