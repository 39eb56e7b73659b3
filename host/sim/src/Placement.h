#pragma once
// Where a building may stand (BWAPI::Game::canBuildHere) and what it requires.
#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

namespace sim::detail {

class SimPlayer;
class SimUnit;
class World;

class Placement {
public:
    explicit Placement(const World& world);

    // The footprint on the map, on buildable tiles free of buildings, resources and ground units
    // other than the builder; depots three tiles from every resource; refineries only on a free
    // geyser; Protoss buildings in the power field of a completed own Pylon. ignore_own_units:
    // placing for real, when the builder's own units step aside.
    bool can_build_here(const SimUnit* builder, BWAPI::TilePosition tile, BWAPI::UnitType type,
                        const SimPlayer* player, bool ignore_own_units) const;
    // The living geyser whose footprint starts at the tile, or null.
    SimUnit* free_geyser_at(BWAPI::TilePosition tile) const;
    // Whether the player has completed every unit the type requires besides its producer.
    bool has_requirements(const SimPlayer* player, BWAPI::UnitType type) const;

private:
    bool powered(const SimPlayer* player, BWAPI::TilePosition tile, BWAPI::UnitType type) const;

    const World& world_;
};

} // namespace sim::detail
