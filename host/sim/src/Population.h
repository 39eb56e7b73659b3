#pragma once
// The units and players of a game and what they add up to: each player's buildings, completed
// types, depots and supply; the tiles that buildings and resources cover; the grids that find
// units and mineral fields near a point; and the unit events of the frame.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <sim/SimGame.h>

#include "FieldGrid.h"
#include "SimPlayer.h"
#include "SimUnit.h"
#include "SpatialGrid.h"

namespace sim::detail {

class World;

class Population {
public:
    Population(World& world, const Map& map);
    ~Population();
    Population(const Population&) = delete;
    Population& operator=(const Population&) = delete;

    // --- Players: ids 0..n-1 in the order added, the neutral player last ---
    SimPlayer& add_player(std::string name, BWAPI::Race race, bool neutral);
    const std::vector<std::unique_ptr<SimPlayer>>& players() const { return players_; }
    SimPlayer* player_by_id(int id) const;
    SimPlayer* neutral_player() const { return players_.back().get(); }

    // --- Units ---
    SimUnit* create_unit(BWAPI::UnitType type, SimPlayer* owner, Point pos, bool completed,
                         bool paid = false);
    SimUnit* create_building(BWAPI::UnitType type, SimPlayer* owner, BWAPI::TilePosition top_left,
                             bool completed, bool paid = false);
    // A mineral field or geyser as the map places it.
    SimUnit* place_resource(BWAPI::UnitType type, BWAPI::TilePosition top_left, int amount);
    void destroy_unit(SimUnit& unit);
    void morph_unit(SimUnit& unit, BWAPI::UnitType type);
    void set_owner(SimUnit& unit, SimPlayer* owner);
    void complete(SimUnit& unit);
    // The unit starts its build time again, incomplete (a building just placed, a new Archon).
    void make_incomplete(SimUnit& unit);
    // Every unit by id, dead ones included; null for an id that was never given.
    SimUnit* unit_by_id(int id) const;
    const std::vector<std::unique_ptr<SimUnit>>& units() const { return units_; }
    const std::vector<SimUnit*>& alive() const { return alive_; } // by id
    const std::vector<SimUnit*>& static_minerals() const { return static_minerals_; }
    const std::vector<SimUnit*>& static_geysers() const { return static_geysers_; }

    // --- What they add up to ---
    bool occupied(int tx, int ty) const { return occupancy_[static_cast<std::size_t>(ty * width_ + tx)] > 0; }
    int completed_count(const SimPlayer* player, BWAPI::UnitType type) const;
    // The longest sight of any type, for searches of what a unit may see.
    int max_sight() const { return max_sight_; }
    static Point footprint_centre(BWAPI::UnitType type, BWAPI::TilePosition top_left);
    static BWAPI::TilePosition footprint_top_left(const SimUnit& unit);

    // --- Where they are ---
    const SpatialGrid& grid() const { return grid_; }
    // Call after the unit's position changed.
    void moved(SimUnit& unit) { grid_.update(unit); }
    const FieldGrid& fields() const { return fields_; } // the living mineral fields

    // --- Unit events, in the order they happened ---
    void add_event(EventKind kind, BWAPI::Unit* unit) { events_.push_back({kind, unit}); }
    std::vector<UnitEvent> take_events();

    // --- The units selected on the screen (living ones only) ---
    void select(std::vector<SimUnit*> units) { selected_ = std::move(units); }
    const std::vector<SimUnit*>& selected() const { return selected_; }

private:
    // Adds (sign 1) or takes away (sign -1) what the unit counts for: its owner's buildings,
    // completed types, depots and supply provided, the tiles it covers, and the field grid.
    void account(SimUnit& unit, int sign);

    World& world_;
    int width_;
    int height_;
    SpatialGrid grid_;
    FieldGrid fields_;
    std::vector<std::unique_ptr<SimPlayer>> players_; // by id; the neutral player last
    std::vector<std::unique_ptr<SimUnit>> units_;     // by id, dead ones included
    std::vector<SimUnit*> alive_;                     // by id
    std::vector<SimUnit*> static_minerals_, static_geysers_;
    std::vector<int> occupancy_; // buildings and resources covering each tile
    std::vector<std::array<int, BWAPI::UnitType::count>> completed_units_; // per player
    int max_sight_ = 0;
    std::vector<UnitEvent> events_;
    std::vector<SimUnit*> selected_;
};

} // namespace sim::detail
