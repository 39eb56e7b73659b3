#pragma once
// A unit of the simulated game. The mechanics read and write its fields directly; the
// BWAPI::Unit methods are the plug-ins' view of it.
#include <list>
#include <memory>

#include <BWAPI/Unit.h>

#include "Geometry.h"
#include "Pathfinder.h"

namespace sim::detail {

class World;
class SimPlayer;

enum class Order : std::uint8_t {
    Idle,
    Move,
    AttackMove,
    AttackUnit,
    Gather,
    Build,
    ArchonWarp,
    Constructing
};
enum class GatherPhase : std::uint8_t { ToResource, Mining, Returning };

// Hit points and shields are kept in 1/256 units, as fractional damage needs.
constexpr int hp_scale = 256;

class SimUnit final : public BWAPI::Unit {
public:
    SimUnit(World& world, int id, BWAPI::UnitType type, SimPlayer* owner, Point pos);

    // --- BWAPI::Unit ---
    int getID() const override { return id; }
    bool exists() const override;
    BWAPI::Player* getPlayer() const override;
    BWAPI::UnitType getType() const override { return type; }
    BWAPI::Position getPosition() const override;
    BWAPI::TilePosition getTilePosition() const override;
    int getDistance(BWAPI::Position target) const override;
    int getHitPoints() const override;
    int getShields() const override;
    int getResources() const override { return resources; }
    BWAPI::Unit* getOrderTarget() const override;
    BWAPI::Position getTargetPosition() const override;
    const std::list<BWAPI::UnitType>& getTrainingQueue() const override { return queue; }
    int getRemainingTrainTime() const override;
    int getRemainingBuildTime() const override { return completed ? 0 : remaining_build; }
    int getRemainingUpgradeTime() const override { return remaining_upgrade; }
    BWAPI::UpgradeType getUpgrade() const override;
    int getScarabCount() const override;
    BWAPI::Unit* getBuildUnit() const override;
    bool isAttacking() const override { return alive && attacking; }
    bool isBeingConstructed() const override { return alive && !completed && type.isBuilding(); }
    bool isCompleted() const override { return completed; }
    bool isConstructing() const override;
    bool isGatheringMinerals() const override;
    bool isGatheringGas() const override;
    bool isCarryingMinerals() const override { return carry_minerals > 0; }
    bool isCarryingGas() const override { return carry_gas > 0; }
    bool isHallucination() const override { return false; }
    bool isIdle() const override;
    bool isLifted() const override { return false; }
    bool isMoving() const override { return alive && moving; }
    bool isTraining() const override { return alive && !queue.empty(); }
    bool isUpgrading() const override { return alive && remaining_upgrade > 0; }
    bool isVisible() const override;

    bool attack(BWAPI::Position target, bool shiftQueueCommand = false) override;
    bool attack(BWAPI::Unit* target, bool shiftQueueCommand = false) override;
    bool move(BWAPI::Position target, bool shiftQueueCommand = false) override;
    bool gather(BWAPI::Unit* target, bool shiftQueueCommand = false) override;
    bool build(BWAPI::TilePosition target, BWAPI::UnitType type) override;
    bool train(BWAPI::UnitType type) override;
    bool upgrade(BWAPI::UpgradeType upgrade) override;
    bool useTech(BWAPI::TechType tech, BWAPI::Unit* target) override;
    bool stop(bool shiftQueueCommand = false) override;

    void setClientInfo(void* info) override { client_info = info; }
    void* getClientInfo() const override { return client_info; }

    // --- Simulation state ---
    Box box() const {
        return {pos.x - type.dimensionLeft(), pos.y - type.dimensionUp(), pos.x + type.dimensionRight() + 1,
                pos.y + type.dimensionDown() + 1};
    }
    bool is_resource() const {
        return type.isMineralField() || type == BWAPI::UnitTypes::Resource_Vespene_Geyser;
    }
    bool is_ground() const { return !type.isFlyer(); }

    World& world;
    const int id;
    BWAPI::UnitType type;
    SimPlayer* owner;
    Point pos;
    bool alive = true;
    int hp = 0;      // 1/256 hit points
    int shields = 0; // 1/256 shield points
    bool completed = true;
    int remaining_build = 0; // frames until completion while incomplete
    int resources = 0;
    void* client_info = nullptr;
    bool static_resource = false;
    bool inside = false; // a unit in training, inside its producer

    // The current order.
    Order order = Order::Idle;
    SimUnit* target = nullptr;  // the order's unit (attack target, resource, partner)
    Point target_pos;           // the order's position
    SimUnit* engaged = nullptr; // the enemy an attack-move or an idle unit fights
    bool moving = false;
    double speed = 0; // pixels per frame, of units that accelerate
    int facing = 0;   // 256ths of a circle, of units that turn
    bool attacking = false;
    int cooldown = 0;
    int next_scan = 0; // frame of the next search for enemies

    // Travel along a path.
    std::shared_ptr<const Path> path;
    std::size_t path_index = 0;
    Point path_goal;
    Point path_end;
    bool has_path = false;
    int repath_frame = 0;

    // Gathering.
    GatherPhase phase = GatherPhase::ToResource;
    int carry_minerals = 0;
    int carry_gas = 0;
    int work_timer = 0;
    SimUnit* depot = nullptr;     // where a worker brings its cargo
    SimUnit* worked_by = nullptr; // a resource: the worker mining it now

    // Construction.
    BWAPI::UnitType build_type;
    BWAPI::TilePosition build_tile;
    SimUnit* build_unit = nullptr; // the worker's building, or the building's worker

    // Production and research.
    std::list<BWAPI::UnitType> queue; // a list: getTrainingQueue hands it out as it is
    int remaining_train = 0;
    SimUnit* in_training = nullptr;
    bool training_started = false;
    BWAPI::UpgradeType upgrade_type = BWAPI::UpgradeTypes::None;
    int remaining_upgrade = 0;
    int scarabs = 0;          // scarabs of a reaver, interceptors of a carrier
    SimUnit* hall = nullptr;  // a larva's Hatchery, Lair or Hive
    int larvae = 0;           // a hall's larvae
    int larva_timer = 0;      // frames until a hall's next larva
    bool warp_leader = false; // of two merging templars, the one that becomes the archon

    // Place in the spatial grid.
    int grid_cell = -1;
    int grid_slot = -1;
};

} // namespace sim::detail
