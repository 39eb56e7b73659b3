#pragma once
// The orders a player gives its units (BWAPI::Unit's commands): checked against the acting
// player and the rules, they take effect at once and go into the command log.
#include <BWAPI/Position.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <sim/SimGame.h>

namespace sim::detail {

class SimUnit;
class World;

class Orders {
public:
    explicit Orders(World& world);

    bool move(SimUnit& unit, BWAPI::Position target);
    bool attack_move(SimUnit& unit, BWAPI::Position target);
    bool attack_unit(SimUnit& unit, SimUnit* target);
    bool gather(SimUnit& unit, SimUnit* resource);
    bool build(SimUnit& worker, BWAPI::TilePosition tile, BWAPI::UnitType type);
    bool train(SimUnit& producer, BWAPI::UnitType type);
    bool upgrade(SimUnit& building, BWAPI::UpgradeType type);
    bool use_tech(SimUnit& unit, BWAPI::TechType tech, SimUnit* target);
    bool stop(SimUnit& unit);
    // The unit gives up its order and stands idle.
    void clear_order(SimUnit& unit);

private:
    bool may_command(const SimUnit& unit) const;
    void log_command(const SimUnit& unit, CommandKind kind, int target_unit, int x, int y, int type);
    bool hatch(SimUnit& unit, BWAPI::UnitType type);

    World& world_;
};

} // namespace sim::detail
