/*
 * Owns every player and unit and keeps what they add up to in step. Ids are handed out in
 * increasing order, so units_ is indexed by id with the dead kept, and alive_ stays sorted by id
 * for binary search. Any change to a unit's type, owner or completion is wrapped in account(-1)
 * before and account(+1) after, so building counts, completed-type counts, supply provided,
 * depots, the mineral field grid and tile occupancy never drift; destruction only takes it out.
 * Each change also records a unit event and invalidates vision.
 */
#include "Population.h"

#include <algorithm>

#include <rules/Footprint.h>

#include "World.h"

namespace sim::detail {

namespace {
using namespace BWAPI;

// alive_ and each player's depots are kept in this order so lower_bound can find a unit in them.
bool by_id(const SimUnit* a, const SimUnit* b) {
    return a->id < b->id;
}

// At least one hit point before scaling, so no type starts at zero.
int initial_hit_points(UnitType type) {
    return std::max(1, type.maxHitPoints()) * hp_scale;
}

// Computed once at construction so searches can use a single radius for every unit.
int max_sight_of_all_types() {
    int best = 0;
    for (UnitType t : UnitTypes::allUnitTypes()) {
        best = std::max(best, t.sightRange());
    }
    return best;
}

bool is_hall(UnitType type) {
    return type == UnitTypes::Zerg_Hatchery || type == UnitTypes::Zerg_Lair || type == UnitTypes::Zerg_Hive;
}
} // namespace

Population::Population(World& world, const Map& map)
    : world_(world), width_(map.width), height_(map.height), grid_(map.width, map.height),
      fields_(map.width, map.height), occupancy_(static_cast<std::size_t>(map.width * map.height), 0),
      max_sight_(max_sight_of_all_types()) {}

Population::~Population() = default;

// The player's id is its index in players_, and completed_units_ gets a matching row,
// value-initialised to zeros, under the same index.
SimPlayer& Population::add_player(std::string name, Race race, bool neutral) {
    players_.push_back(std::make_unique<SimPlayer>(world_, static_cast<int>(players_.size()), std::move(name),
                                                   race, neutral));
    completed_units_.emplace_back();
    return *players_.back();
}

SimPlayer* Population::player_by_id(int id) const {
    return id >= 0 && id < static_cast<int>(players_.size()) ? players_[static_cast<std::size_t>(id)].get()
                                                             : nullptr;
}

Point Population::footprint_centre(UnitType type, TilePosition top_left) {
    const Position centre = rules::centre_of(rules::footprint_of(type, top_left));
    return {static_cast<double>(centre.x()), static_cast<double>(centre.y())};
}

// Inverts the centre: subtracting half the footprint, 16 px per tile, gives the top-left pixel; a
// 4x3 building at (192, 144) gives (128, 96), tile (4, 3).
TilePosition Population::footprint_top_left(const SimUnit& unit) {
    return TilePosition(static_cast<int>(unit.pos.x - unit.type.tileWidth() * 16.0) / 32,
                        static_cast<int>(unit.pos.y - unit.type.tileHeight() * 16.0) / 32);
}

// A null owner means the neutral player, so that player must already have been added.
SimUnit* Population::create_unit(UnitType type, SimPlayer* owner, Point pos, bool completed, bool paid) {
    if (!owner) {
        owner = neutral_player();
    }
    // The id is the next index, which keeps unit_by_id a direct lookup and alive_ sorted after
    // push_back.
    int id = static_cast<int>(units_.size());
    units_.push_back(std::make_unique<SimUnit>(world_, id, type, owner, pos));
    SimUnit& u = *units_.back();
    u.hp = initial_hit_points(type);
    u.shields = type.maxShields() * hp_scale;
    u.completed = completed;
    if (!completed) {
        // At least one frame of build time.
        u.remaining_build = std::max(1, type.buildTime());
        if (type.isBuilding()) {
            // A building starts at a tenth of its hit points and shields and grows with its work.
            u.hp = std::max(hp_scale, u.hp / 10);
            u.shields /= 10;
        }
    }
    // Spreads first scans over eight frames by id: id 13 created on frame 100 scans first on frame
    // 106.
    u.next_scan = world_.frame() + 1 + id % 8;
    alive_.push_back(&u);
    grid_.insert(u);
    account(u, 1);
    // Supply is charged here only when paid is false; Production creates its trainees with paid
    // set.
    if (!paid) {
        owner->supply_used += type.supplyRequired();
    }
    add_event(EventKind::Create, &u);
    world_.vision().invalidate();
    // An incomplete hall does not start making larvae here.
    if (completed && is_hall(type)) {
        world_.larvae().start_larvae(u, 0); // it makes its larvae from now on
    }
    return &u;
}

SimUnit* Population::create_building(UnitType type, SimPlayer* owner, TilePosition top_left, bool completed,
                                     bool paid) {
    return create_unit(type, owner, footprint_centre(type, top_left), completed, paid);
}

// Created through create_building, so its tiles count as occupied and a mineral field enters the
// field grid before the amount is set.
SimUnit* Population::place_resource(UnitType type, TilePosition top_left, int amount) {
    SimUnit* u = create_building(type, neutral_player(), top_left, true);
    u->resources = amount;
    u->static_resource = true;
    (type.isMineralField() ? static_minerals_ : static_geysers_).push_back(u);
    return u;
}

// Must be called in matching pairs with the unit in the same state at -1 as it was at +1,
// otherwise counts, depots and occupancy drift.
void Population::account(SimUnit& u, int sign) {
    SimPlayer& p = *u.owner;
    if (u.type.isBuilding() && !u.is_resource()) {
        p.buildings += sign;
        p.ever_had_building = p.ever_had_building || sign > 0;
    }
    if (u.completed) {
        completed_units_[static_cast<std::size_t>(p.id)][static_cast<std::size_t>(u.type.getID())] += sign;
        p.supply_provided += sign * u.type.supplyProvided();
        if (u.type.isResourceDepot()) {
            // On removal the found entry is checked to be this unit, so taking out a depot that
            // was never listed does nothing.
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
            fields_.insert(u);
        } else {
            fields_.remove(u);
        }
    }
    // Tiles off the map are skipped, so a footprint at the edge only counts its on-map part.
    if (u.type.isBuilding() || u.is_resource()) {
        TilePosition tl = footprint_top_left(u);
        for (int y = tl.y(); y < tl.y() + u.type.tileHeight(); ++y) {
            for (int x = tl.x(); x < tl.x() + u.type.tileWidth(); ++x) {
                if (x >= 0 && y >= 0 && x < width_ && y < height_) {
                    occupancy_[static_cast<std::size_t>(y * width_ + x)] += sign;
                }
            }
        }
    }
}

// A second call on a dead unit returns at once.
void Population::destroy_unit(SimUnit& u) {
    if (!u.alive) {
        return;
    }
    // Taken out first, while type, owner and completion still describe what was added.
    account(u, -1);
    u.owner->supply_used -= u.type.supplyRequired();
    // Paid entries that never started give their supply back; the unit in training dies with
    // its producer.
    auto entry = u.queue.begin();
    // The front entry of a started queue already exists as in_training, whose destruction below
    // gives back its supply; e.g. three queued Marines with training started refund two here and
    // one through the trainee.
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
    // The pointer is cleared before the trainee is destroyed so the producer never holds a dead
    // unit.
    if (u.in_training) {
        SimUnit* inside = u.in_training;
        u.in_training = nullptr;
        destroy_unit(*inside);
    }
    if (u.remaining_upgrade > 0) {
        u.owner->upgrading[static_cast<std::size_t>(u.upgrade_type.getID())] = false;
        u.remaining_upgrade = 0;
    }
    world_.economy().release_resource(u);
    world_.larvae().leave_hall(u);
    u.alive = false;
    u.hp = 0;
    u.shields = 0;
    u.moving = false;
    u.attacking = false;
    grid_.remove(u);
    // The unit is still in alive_ at this point, and the list is sorted by id, so lower_bound
    // lands on it.
    alive_.erase(std::lower_bound(alive_.begin(), alive_.end(), &u, by_id));
    selected_.erase(std::remove(selected_.begin(), selected_.end(), &u), selected_.end());
    add_event(EventKind::Destroy, &u);
    world_.vision().invalidate();
    world_.larvae().hall_lost(u);
    // A refinery leaves its geyser behind.
    if (u.type.isRefinery() && u.resources > 0) {
        SimUnit* geyser = create_building(UnitTypes::Resource_Vespene_Geyser, neutral_player(),
                                          footprint_top_left(u), true);
        geyser->resources = u.resources;
    }
}

void Population::morph_unit(SimUnit& u, UnitType type) {
    if (!u.alive) {
        return;
    }
    account(u, -1);
    // Supply changes by the difference of the two types, charged to the same owner.
    u.owner->supply_used += type.supplyRequired() - u.type.supplyRequired();
    u.type = type;
    // Hit points and shields start full for the new type; position and completion stay as they
    // were.
    u.hp = initial_hit_points(type);
    u.shields = type.maxShields() * hp_scale;
    account(u, 1);
    add_event(EventKind::Morph, &u);
    world_.vision().invalidate();
}

void Population::set_owner(SimUnit& u, SimPlayer* owner) {
    account(u, -1);
    // Supply moves from the old owner to the new one, which must not be null.
    u.owner->supply_used -= u.type.supplyRequired();
    u.owner = owner;
    u.owner->supply_used += u.type.supplyRequired();
    account(u, 1);
    world_.vision().invalidate();
}

void Population::complete(SimUnit& u) {
    account(u, -1);
    u.completed = true;
    u.remaining_build = 0;
    account(u, 1);
}

// Hit points are left unchanged; only completion and build time reset.
void Population::make_incomplete(SimUnit& u) {
    account(u, -1);
    u.completed = false;
    u.remaining_build = std::max(1, u.type.buildTime());
    account(u, 1);
}

SimUnit* Population::unit_by_id(int id) const {
    return id >= 0 && id < static_cast<int>(units_.size()) ? units_[static_cast<std::size_t>(id)].get()
                                                           : nullptr;
}

// A null player counts zero.
int Population::completed_count(const SimPlayer* player, UnitType type) const {
    return player ? completed_units_[static_cast<std::size_t>(player->id)]
                                    [static_cast<std::size_t>(type.getID())]
                  : 0;
}

// The swap hands over this frame's events and leaves the list empty for the next.
std::vector<UnitEvent> Population::take_events() {
    std::vector<UnitEvent> events;
    events.swap(events_);
    return events;
}

} // namespace sim::detail
