#pragma once
// A player of the simulated game, the neutral one included.
#include <array>
#include <string>
#include <vector>

#include <BWAPI/Player.h>

namespace sim::detail {

class World;
class SimUnit;

constexpr int max_supply = 400; // half units: the cap of supplyTotal

class SimPlayer final : public BWAPI::Player {
public:
    SimPlayer(World& world, int id, std::string name, BWAPI::Race race, bool neutral);

    int getID() const override { return id; }
    std::string getName() const override { return name; }
    BWAPI::Race getRace() const override { return race; }
    bool isNeutral() const override { return neutral; }
    bool isVictorious() const override { return victorious; }
    bool isDefeated() const override { return defeated; }
    bool leftGame() const override { return left; }
    BWAPI::TilePosition getStartLocation() const override { return start; }
    BWAPI::UnitSet getUnits() const override;
    int minerals() const override { return mineral_stock; }
    int gas() const override { return gas_stock; }
    int supplyUsed() const override { return supply_used; }
    int supplyTotal() const override;
    int getUpgradeLevel(BWAPI::UpgradeType upgrade) const override;
    bool isUpgrading(BWAPI::UpgradeType upgrade) const override;
    bool isEnemy(const BWAPI::Player* other) const override;

    World& world;
    const int id;
    const std::string name;
    const BWAPI::Race race;
    const bool neutral;
    BWAPI::TilePosition start;
    int mineral_stock = 0;
    int gas_stock = 0;
    int supply_used = 0;     // half units: living units and paid queue entries
    int supply_provided = 0; // half units from completed providers, before the cap
    std::array<int, BWAPI::UpgradeType::count> upgrade_levels{};
    std::array<bool, BWAPI::UpgradeType::count> upgrading{};
    int buildings = 0;            // living buildings
    std::vector<SimUnit*> depots; // completed resource depots, by id
    bool ever_had_building = false;
    bool victorious = false;
    bool defeated = false;
    bool left = false;
};

} // namespace sim::detail
