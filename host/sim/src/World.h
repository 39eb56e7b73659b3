#pragma once
// The inside of SimGame: the game state and the mechanics that advance it. Each group of
// mechanics lives in its own source file (movement, economy, production, construction,
// combat, vision, commands, end of game, hashing).
#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sim/SimGame.h>

#include "BackgroundWork.h"
#include "FieldGrid.h"
#include "Pathfinder.h"
#include "SimPlayer.h"
#include "SimUnit.h"
#include "SpatialGrid.h"
#include "Weapon.h"

namespace sim::detail {

// Timings of the economy, in frames, and the cargo of one trip. A worker holds its mineral field
// while it mines and its refinery while it is inside; it picks its minerals up after it has let
// the field go, and handing the cargo over keeps it at the depot a little before it turns back.
constexpr int mineral_work_frames = 80;
constexpr int mineral_pickup_frames = 20;
constexpr int gas_work_frames = 37;
constexpr int cargo_handover_frames = 12;
constexpr int cargo = 8;
constexpr int depleted_gas_cargo = 2;
constexpr int max_queue = 5;
constexpr int larva_interval = 342; // frames between a Zerg hall's larvae
constexpr int max_supply = 400;

// Zerglings and Scourge hatch in pairs from one egg.
int hatch_count(BWAPI::UnitType type);
// Types that hatch from larvae.
bool is_larva_born(BWAPI::UnitType type);

class World {
public:
    World(Map map, std::vector<PlayerSpec> specs, GameOptions options);
    ~World();

    // --- Units and players (World.cpp) ---
    SimUnit* create_unit(BWAPI::UnitType type, SimPlayer* owner, Point pos, bool completed,
                         bool paid = false);
    SimUnit* create_building(BWAPI::UnitType type, SimPlayer* owner, BWAPI::TilePosition top_left,
                             bool completed, bool paid = false);
    void destroy_unit(SimUnit& unit);
    void morph_unit(SimUnit& unit, BWAPI::UnitType type);
    void set_owner(SimUnit& unit, SimPlayer* owner);
    void complete(SimUnit& unit);
    // Adds (sign 1) or takes away (sign -1) what the unit counts for: its owner's buildings,
    // completed types, depots and supply provided, the tiles it covers, and the field grid.
    void account(SimUnit& unit, int sign);
    BWAPI::TilePosition footprint_top_left(const SimUnit& unit) const;
    void add_event(EventKind kind, SimUnit* unit) { events.push_back({kind, unit}); }
    SimPlayer* player_by_id(int id) const;
    SimPlayer* neutral_player() const { return players.back().get(); }
    static Point footprint_centre(BWAPI::UnitType type, BWAPI::TilePosition top_left);
    bool occupied(int tx, int ty) const {
        return occupancy[static_cast<std::size_t>(ty * map.width + tx)] > 0;
    }
    int completed_count(const SimPlayer* player, BWAPI::UnitType type) const;

    // --- Stepping (Step.cpp) ---
    void step();

    // --- Movement (Movement.cpp) ---
    // Moves the unit one frame toward goal along a path; true once it stands there.
    bool travel(SimUnit& unit, Point goal);
    void halt(SimUnit& unit);
    void set_position(SimUnit& unit, Point pos);
    // A walkable spot just below the box, for units leaving a producer.
    Point exit_point(const SimUnit& producer, BWAPI::UnitType type) const;

    // --- Orders per frame ---
    void update_gather(SimUnit& unit);       // Economy.cpp
    void go_to_resource(SimUnit& unit);      // Economy.cpp
    void mine(SimUnit& unit);                // Economy.cpp
    void return_cargo(SimUnit& unit);        // Economy.cpp
    void update_build_order(SimUnit& unit);  // Construction.cpp
    void update_construction(SimUnit& unit); // Construction.cpp
    void update_production(SimUnit& unit);   // Production.cpp
    void update_research(SimUnit& unit);     // Production.cpp
    void update_archon_warp(SimUnit& unit);  // Archon.cpp
    void update_combat(SimUnit& unit);       // Combat.cpp
    void resource_depleted(SimUnit& resource);
    void release_resource(SimUnit& worker);

    // --- Zerg larvae and eggs (Larvae.cpp) ---
    void start_larvae(SimUnit& hall, int larvae);
    void spawn_larva(SimUnit& hall);
    void update_larvae(SimUnit& hall);
    void leave_hall(SimUnit& larva);
    void hall_lost(SimUnit& hall);
    // The larva an order to the producer (a larva, or a hall with larvae) would use.
    SimUnit* larva_of(const SimUnit& producer) const;
    void start_egg(SimUnit& larva, BWAPI::UnitType type);
    void update_egg(SimUnit& egg);

    // --- Combat (Combat.cpp) ---
    bool can_target(const SimUnit& attacker, const SimUnit& target) const;
    int weapon_range(const SimUnit& attacker, const SimUnit& target) const;
    // One attack's hits on the target (Damage.cpp).
    void strike(SimUnit& target, const Weapon& weapon);

    // --- Placement (Placement.cpp) ---
    // ignore_own_units: placing for real, when the builder's own units step aside.
    bool can_build_here(const SimUnit* builder, BWAPI::TilePosition tile, BWAPI::UnitType type,
                        const SimPlayer* player, bool ignore_own_units) const;
    bool powered(const SimPlayer* player, BWAPI::TilePosition tile, BWAPI::UnitType type) const;
    SimUnit* free_geyser_at(BWAPI::TilePosition tile) const;
    bool has_requirements(const SimPlayer* player, BWAPI::UnitType type) const;

    // --- Commands (Commands.cpp) ---
    bool may_command(const SimUnit& unit) const;
    void log_command(const SimUnit& unit, CommandKind kind, int target_unit, int x, int y, int type);
    bool cmd_move(SimUnit& unit, BWAPI::Position p);
    bool cmd_attack_move(SimUnit& unit, BWAPI::Position p);
    bool cmd_attack_unit(SimUnit& unit, SimUnit* target);
    bool cmd_gather(SimUnit& unit, SimUnit* target);
    bool cmd_build(SimUnit& unit, BWAPI::TilePosition tile, BWAPI::UnitType type);
    bool cmd_train(SimUnit& unit, BWAPI::UnitType type);
    bool cmd_hatch(SimUnit& unit, BWAPI::UnitType type);
    bool cmd_upgrade(SimUnit& unit, BWAPI::UpgradeType type);
    bool cmd_use_tech(SimUnit& unit, BWAPI::TechType tech, SimUnit* target);
    bool cmd_stop(SimUnit& unit);
    void leave(SimPlayer* player);
    void apply_due_commands();
    void apply(const Command& command);
    void clear_order(SimUnit& unit);

    // --- Vision (Vision.cpp) ---
    SimPlayer* viewer() const;
    bool accessible(const SimUnit& unit) const;
    void invalidate_vision() { ++vision_generation; }
    // The living units the viewer may see, by id (Game::getAllUnits). Kept per viewer and
    // brought up to date when asked after a change: only units that appeared, died or came
    // into or out of sight are inserted or erased.
    const BWAPI::UnitSet& accessible_units() const;

    // --- End of game (EndOfGame.cpp) ---
    void check_elimination();
    void end_game(SimPlayer* winner);

    // --- Hash (StateHash.cpp) ---
    std::uint64_t hash() const;

    Map map;
    GameOptions options;
    Pathfinder paths;
    SpatialGrid grid;
    FieldGrid fields;                                // the living mineral fields
    std::vector<std::unique_ptr<SimPlayer>> players; // by id; the neutral player last
    std::vector<std::unique_ptr<SimUnit>> units;     // by id, dead ones included
    std::vector<SimUnit*> alive;                     // by id
    std::vector<SimUnit*> static_minerals, static_geysers;
    std::vector<int> occupancy; // buildings and resources covering each tile
    std::vector<std::array<int, BWAPI::UnitType::count>> completed_units; // per player
    int max_sight = 0;

    int frame = 0;
    std::atomic<int> screen_frame{0}; // the frame, for printf from other threads
    bool over = false;
    SimPlayer* winner = nullptr;
    bool left = false;
    SimPlayer* leaver = nullptr;
    std::vector<UnitEvent> events;

    SimPlayer* self_player = nullptr;
    SimPlayer* acting = nullptr;
    bool applying_scheduled = false;
    std::deque<Command> log; // grows in blocks: a long game never copies it whole
    std::vector<Command> scheduled;
    std::size_t next_scheduled = 0;

    bool complete_map_information = false;
    bool user_input = false;
    bool gui = true;
    int local_speed = -1;
    std::vector<SimUnit*> selected;

    mutable std::mutex screen_mutex;
    std::vector<std::string> failures; // reported by the plug-in
    std::vector<ScreenLine> lines;
    std::vector<std::string> texts;
    std::vector<DrawCall> draws;
    std::vector<std::string> user_texts; // typed by the user, for onSendText
    // What the plug-in began beside the game; shared with its tokens, which may outlive the game.
    std::shared_ptr<BackgroundWorkTracker> background_work = std::make_shared<BackgroundWorkTracker>();

    // Vision cache: per unit id, 0 unknown, 1 hidden, 2 accessible, for (generation, viewer).
    std::uint64_t vision_generation = 1;
    mutable std::uint64_t vision_cached_generation = 0;
    mutable const SimPlayer* vision_cached_viewer = nullptr;
    mutable std::vector<std::uint8_t> vision;

    // accessible_units per viewer (by player id; the last for no viewer), with what it was
    // brought up to date for.
    struct AccessibleUnits {
        std::uint64_t generation = 0;
        bool complete_map_information = false;
        BWAPI::UnitSet units;
    };
    mutable std::vector<AccessibleUnits> accessible_by_viewer;
};

} // namespace sim::detail
