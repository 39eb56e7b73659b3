/*
 * Builds a game from a map, player specs and options, and advances it frame by frame. The
 * constructor seats the players and adds the neutral player. It places the resources, then gives
 * each seated player a depot, workers and, for Zerg, an Overlord and larvae. step lets each living
 * unit act once through act, which hands the unit to the part that owns its current order.
 */
#include "World.h"

#include <algorithm>
#include <random>

namespace sim::detail {

namespace {
using namespace BWAPI;

// Protoss shields come back slowly, in 1/256 points per frame.
constexpr int shield_regeneration = 7;

// The start locations in the order players take them: the map's order when every location
// is taken (or more players come than there are locations), else an order drawn from the seed.
std::vector<TilePosition> start_order(std::vector<TilePosition> starts, std::size_t players,
                                      std::uint64_t seed) {
    // With no more locations than players, the map's order is kept and nothing is drawn.
    if (starts.size() <= players) {
        return starts;
    }
    // Both halves of the 64-bit seed feed the generator, so seeds that differ only in their high
    // bits still give different orders.
    std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32), 0x57a27u};
    std::mt19937_64 random(seeds);
    // Fisher-Yates by hand: std::shuffle's order differs between standard libraries.
    for (std::size_t i = starts.size() - 1; i > 0; --i) {
        // Index i swaps with one drawn from 0..i; for 4 locations, i runs 3, 2, 1, giving three
        // swaps.
        std::swap(starts[i], starts[static_cast<std::size_t>(random() % (i + 1))]);
    }
    return starts;
}
} // namespace

World::World(Map map, std::vector<PlayerSpec> specs, GameOptions options)
    : map_(std::move(map)), options_(std::move(options)), outcome_(*this), command_log_(*this),
      vision_(*this), movement_(*this, map_), population_(*this, map_), placement_(*this), economy_(*this),
      construction_(*this), production_(*this), larvae_(*this), combat_(*this), archon_warp_(*this),
      orders_(*this) {
    std::vector<TilePosition> starts = start_order(map_.start_locations, specs.size(), options_.seed);
    for (std::size_t i = 0; i < specs.size(); ++i) {
        SimPlayer& player = population_.add_player(specs[i].name, specs[i].race, false);
        // Players beyond the available locations get no start, and so, below, no starting units.
        player.start = i < starts.size() ? starts[i] : TilePositions::None;
    }
    population_.add_player("Neutral", Races::None, true);
    if (!options_.replay && options_.self_index >= 0 &&
        options_.self_index < static_cast<int>(specs.size())) {
        self_ = population_.player_by_id(options_.self_index);
    }
    // The acting player starts as the plug-in's player, which is null in a replay or when
    // self_index is out of range.
    acting_ = self_;

    for (const auto& m : map_.minerals) {
        population_.place_resource(UnitTypes::Resource_Mineral_Field, m.tile, m.amount);
    }
    for (const auto& g : map_.geysers) {
        population_.place_resource(UnitTypes::Resource_Vespene_Geyser, g.tile, g.amount);
    }
    for (std::size_t i = 0; i < specs.size(); ++i) {
        SimPlayer& p = *population_.player_by_id(static_cast<int>(i));
        // Every spec player gets 50 minerals, even one left without starting units.
        p.mineral_stock = 50;
        if (!options_.start_units || p.start == TilePositions::None) {
            continue;
        }
        // Races without a centre or worker, such as Random, fall back to the Protoss pair.
        UnitType depot =
            p.race.getCenter() == UnitTypes::None ? UnitTypes::Protoss_Nexus : p.race.getCenter();
        UnitType worker =
            p.race.getWorker() == UnitTypes::None ? UnitTypes::Protoss_Probe : p.race.getWorker();
        SimUnit* centre = population_.create_building(depot, &p, p.start, true);
        for (int w = 0; w < 4; ++w) {
            Point spot = movement_.exit_point(*centre, worker);
            // Spreads the four workers 20 pixels apart around the exit point: offsets -30, -10, 10
            // and 30 for w from 0 to 3.
            spot.x += (w - 1.5) * 20;
            int tx = static_cast<int>(spot.x) / 32, ty = static_cast<int>(spot.y) / 32;
            // A spot on an unwalkable tile moves to the centre of tile tx, ty as nearest_tile
            // leaves them; when it finds nothing, the spot stays.
            if (!movement_.paths().walkable(tx, ty) && movement_.paths().nearest_tile(-1, tx, ty)) {
                spot = {tx * 32.0 + 16, ty * 32.0 + 16};
            }
            population_.create_unit(worker, &p, spot, true);
        }
        if (p.race == Races::Zerg) {
            population_.create_unit(UnitTypes::Zerg_Overlord, &p,
                                    movement_.exit_point(*centre, UnitTypes::Zerg_Overlord), true);
            larvae_.start_larvae(*centre, 3); // the game starts with three
        }
    }
}

World::~World() = default;

void World::step() {
    if (outcome_.over()) {
        return;
    }
    ++frame_;
    screen_.start_frame(frame_);
    // Units made during the frame start acting in the next one.
    std::vector<SimUnit*> acting_units = population_.alive();
    for (SimUnit* u : acting_units) {
        if (u->alive) {
            act(*u);
        }
    }
    outcome_.check_elimination();
    if (!outcome_.over() && frame_ >= options_.frame_limit) {
        outcome_.end_game(nullptr);
    }
    // Every frame counts as a change for vision, so each viewer's answers are worked out anew on
    // the next query.
    vision_.invalidate();
    // Commands due for the new frame are applied after the units have acted, so they take effect
    // from the next step.
    command_log_.apply_due();
}

// Cooldown and shields advance for every unit. An unfinished unit then only advances its
// construction, and not even that while inside.
void World::act(SimUnit& u) {
    if (u.cooldown > 0) {
        --u.cooldown;
    }
    if (u.shields < u.type.maxShields() * hp_scale) {
        u.shields = std::min(u.type.maxShields() * hp_scale, u.shields + shield_regeneration);
    }
    if (!u.completed) {
        if (!u.inside) {
            construction_.update_construction(u);
        }
        return;
    }
    if (u.larva_timer > 0) {
        larvae_.update_larvae(u);
    }
    if (!u.queue.empty()) {
        production_.update_production(u);
    }
    if (u.remaining_upgrade > 0) {
        production_.update_research(u);
    }
    switch (u.order) {
    case Order::Idle:
    case Order::AttackMove:
    case Order::AttackUnit:
        combat_.update(u);
        break;
    case Order::Move:
        if (movement_.travel(u, u.target_pos)) {
            orders_.clear_order(u);
        }
        break;
    case Order::Gather:
        economy_.update_gather(u);
        break;
    case Order::Build:
        construction_.update_build_order(u);
        break;
    case Order::ArchonWarp:
        archon_warp_.update(u);
        break;
    case Order::Constructing:
        break;
    }
}

// The swap hands over every text typed since the last call and leaves the list empty.
std::vector<std::string> World::take_user_texts() {
    std::vector<std::string> texts;
    texts.swap(user_texts_);
    return texts;
}

} // namespace sim::detail
