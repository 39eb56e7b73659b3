#pragma once
#include <vector>

#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

#include "buildsite/BuildSiteMap.h"
#include "casebase/Gamestate.h"
#include "casebase/PlanItem.h"
#include "units/MyUnitGroup.h"
#include "world/EnemySearch.h"
#include "world/IncomeHistory.h"
#include "world/ItemCost.h"

namespace vorn {

// What the agent's layers share about the running game, and the game questions they ask.
// One object for the library; start_game gives every game a fresh world. Each group of
// questions is defined in the source file named at its section.
class WorldState {
public:
    // --- The world of a game (WorldState.cpp) ------------------------------------------------
    static WorldState& instance();

    // Starts the world of a new game: the map's build-site grid all free, no captured state,
    // no income, reservations, scouted locations or expansion sites. The id counter keeps
    // counting, so ids stay unique for as long as the library is loaded.
    void start_game();

    // --- Game-state capture (GamestateCapture.cpp) -------------------------------------------
    // Replaces gamestate with a state captured from the running game.
    void capture_gamestate();
    // A copy of gamestate, freshly captured unless the frame count is -1.
    Gamestate current_gamestate();

    // --- Scouted locations (WorldState.cpp) --------------------------------------------------
    // Round robin over the scouted locations: the index moves before it is used.
    // Positions::Invalid when no location was scouted.
    BWAPI::Position next_scout_location();

    // --- Map targets (MapTargets.cpp) --------------------------------------------------------
    // The first start location other than the own one, or Positions::Unknown.
    static BWAPI::Position enemy_start_position();
    // The enemy start, then every analysed base location at least 500 pixels from it that
    // has a ground path to it.
    static std::vector<BWAPI::Position> scout_targets();
    // The analysed base locations ordered by distance from the reference tile, handed out
    // from the second nearest on; TilePositions::Unknown once they are used up or while no
    // analysed base location is known. The order is fixed at the first call that finds base
    // locations.
    BWAPI::TilePosition next_expansion_location(BWAPI::TilePosition reference);
    // The same with the base locations given (those of the finished terrain analysis).
    BWAPI::TilePosition next_expansion_location(BWAPI::TilePosition reference,
                                                const std::vector<BWAPI::Position>& base_locations);

    // --- The enemy search (MapTargets.cpp; what it knows in world/EnemySearch.cpp) ----------
    // Looks at the game as the own units see it now: remembers the enemy buildings in sight,
    // forgets those whose place an own unit sees empty, and marks the start and base locations
    // an own unit has seen. The executive calls it every frame.
    void observe_enemy();
    // Where an attack from the position should go: the nearest enemy building remembered, else
    // the nearest start location nobody has looked at, else the nearest other base location
    // nobody has looked at; the enemy's start position when none is known.
    BWAPI::Position attack_target(BWAPI::Position from) const;

    // --- Building sites (WorldState.cpp; the grid in buildsite/BuildSiteMap.cpp) -------------
    // A site near the tile where the type fits, with its footprint reserved;
    // TilePositions::None (nothing reserved) when no site fits.
    BWAPI::TilePosition find_build_location(BWAPI::UnitType type, BWAPI::TilePosition near);

    // --- Units (WorldState.cpp) --------------------------------------------------------------
    // Every unit the host lists, of every player, without those below 1 hit point. Within a
    // callback (a CallbackScope) the list is taken from the host once and reused until
    // forget_units; outside one, every call takes it afresh. Either way it equals a fresh copy:
    // the host's units change between callbacks, and within one only through a command that
    // makes or morphs a unit at once. The list is refilled in place: copy it to keep it past
    // a forget_units.
    static const MyUnitGroup& all_units();
    // The host's units may have changed (a behaviour calls this after a command that may make
    // or morph a unit at once): the next all_units takes them afresh.
    void forget_units();
    // Whether the own player has a unit of the type, in any state.
    static bool has_own_unit(BWAPI::UnitType type);
    // Whether all_units reuses its list within a callback; off, every call takes the host's
    // units afresh (for the test that shows both play the same game).
    static void reuse_unit_list(bool reuse);

    // The module makes one for each of its callbacks: the span in which all_units may reuse
    // its list.
    class CallbackScope {
    public:
        CallbackScope();
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
    };

    // --- Reservations (WorldState.cpp) ---------------------------------------------------------
    // Sets the price of one unit of the type aside for a dispatched request; its Reservation
    // (behaviours/Reservation.h) gives it back.
    void reserve(BWAPI::UnitType type);
    void give_back(BWAPI::UnitType type);
    // The same with a price in minerals and gas.
    void reserve(int minerals, int gas);
    void give_back(int minerals, int gas);

    // --- Costs and supply (ItemCosts.cpp) ----------------------------------------------------
    static ItemCost plan_item_cost(const PlanItem& item);
    // In frames.
    static int plan_item_time(const PlanItem& item);
    // Whether the own supply has room for one unit of the type (equality is enough).
    static bool has_supply_for(BWAPI::UnitType type);
    // Whether a unit of the type, after the units queued (in the host's half units), would take
    // the own supply beyond the game's cap, where no Pylon or Nexus makes room.
    static bool beyond_supply_cap(BWAPI::UnitType type, long long queued_half = 0);
    // Whether the own supply is at the game's cap: further Pylons and Nexuses add none.
    static bool supply_at_cap();
    // The own supply not yet used, in the host's half units; 0 without an own player.
    static long long free_half_supply();
    // The own stock less what dispatched requests have been promised; 0 without an own player.
    static long long free_minerals();
    static long long free_gas();
    // The game's supply cap in the host's half units (200 supply).
    static constexpr int supply_cap = 400;

    // --- The tech tree (TechTree.cpp; the closure in Requirements.cpp) -----------------------
    // The required types, ascending by id, without workers.
    static std::vector<BWAPI::UnitType> direct_requirements(BWAPI::UnitType type);
    // Every prerequisite, closed over the prerequisites of prerequisites; each type once and
    // before its own prerequisites.
    static std::vector<BWAPI::UnitType> requirements_of(BWAPI::UnitType type);
    // Whether a unit of the type, of any player, exists: the tech tree counts a prerequisite
    // as present when any player has it (has_own_unit asks about the own units alone).
    static bool any_player_has(BWAPI::UnitType type);
    // The required types (workers included) of which no unit of any player exists.
    static std::vector<BWAPI::UnitType> missing_requirements(BWAPI::UnitType type);
    // Whether a unit of any player exists for each type; true for an empty list.
    static bool all_present(const std::vector<BWAPI::UnitType>& types);

    // --- Geysers (GeyserCheck.cpp) -----------------------------------------------------------
    // Whether the own nexuses have more geysers within reach than own assimilators exist.
    static bool geyser_available();

    // --- The shared state, reset by start_game except the id counter (WorldState.cpp) --------
    // The last capture.
    const Gamestate& gamestate() const { return gamestate_; }
    // The mineral and gas gains; the executive records the frame's with update_income.
    const IncomeHistory& income() const { return income_; }
    void update_income();
    // Records the stock seen at the frame, as update_income does with the host's.
    void record_income(int frame, int minerals, int gas);
    // Tiles reserved for buildings; release_site frees a footprint.
    const BuildSiteMap& build_sites() const { return build_sites_; }
    void release_site(BWAPI::TilePosition site, BWAPI::UnitType type);
    // Promised to dispatched requests, not yet spent (reserve, give_back).
    int reserved_minerals() const { return reserved_minerals_; }
    int reserved_gas() const { return reserved_gas_; }
    // A fresh id (the first is 1), for plan items and resource sites' harvest behaviours.
    int next_id();
    // The last id handed out.
    int behaviour_counter() const { return behaviour_counter_; }
    // Where scouts saw enemy buildings (LocationScouted), in the order of the reports.
    void add_scout_location(BWAPI::Position location);
    const std::vector<BWAPI::Position>& scout_locations() const { return scout_locations_; }
    // Where the enemy is or may be; fed by observe_enemy.
    const EnemySearch& enemy_search() const { return enemy_search_; }

private:
    WorldState() = default;

    Gamestate gamestate_;
    IncomeHistory income_;
    BuildSiteMap build_sites_;
    int reserved_minerals_ = 0;
    int reserved_gas_ = 0;
    int behaviour_counter_ = 0;
    std::vector<BWAPI::Position> scout_locations_;
    unsigned int scout_index_ = 0; // of the location served last by next_scout_location
    EnemySearch enemy_search_;

    std::vector<BWAPI::Position> expansion_sites;
    int expansion_cursor = 1; // the nearest site is the own base

    // all_units' list, whether it may be handed out again, and the callbacks under way.
    MyUnitGroup units_taken;
    bool units_taken_valid = false;
    bool reuse_units = true;
    int callbacks = 0;
};

} // namespace vorn
