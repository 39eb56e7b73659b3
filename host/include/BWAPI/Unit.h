#pragma once
#include <list>

#include <BWAPI/Position.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

namespace BWAPI {

class Player;

// A unit of the game. The object stays valid at the same address until the game is over; a
// destroyed unit reports 0 hit points and keeps its id and type.
// Commands answer whether the host accepted the order. Orders to units the caller does not
// own, or given in a replay, are refused with no effect.
class Unit {
public:
    virtual ~Unit() = default;

    virtual int getID() const = 0;
    virtual bool exists() const = 0;
    virtual Player* getPlayer() const = 0;
    virtual UnitType getType() const = 0;
    // The centre of the unit, in pixels.
    virtual Position getPosition() const = 0;
    // The tile under the unit's top-left corner.
    virtual TilePosition getTilePosition() const = 0;
    // Straight-line pixel distance from the unit's centre, truncated.
    virtual int getDistance(Position target) const = 0;

    virtual int getHitPoints() const = 0;
    virtual int getShields() const = 0;
    // Minerals or gas left in a resource.
    virtual int getResources() const = 0;
    virtual Unit* getOrderTarget() const = 0;
    virtual Position getTargetPosition() const = 0;
    // The queue of a producer, the unit in training included. The unit's own queue, not a
    // copy: observers ask every building for it every frame.
    virtual const std::list<UnitType>& getTrainingQueue() const = 0;
    virtual int getRemainingTrainTime() const = 0;
    virtual int getRemainingBuildTime() const = 0;
    virtual int getRemainingUpgradeTime() const = 0;
    virtual UpgradeType getUpgrade() const = 0;
    virtual int getScarabCount() const = 0;
    // The worker's building under construction, or the building's builder.
    virtual Unit* getBuildUnit() const = 0;

    virtual bool isAttacking() const = 0;
    virtual bool isBeingConstructed() const = 0;
    virtual bool isCompleted() const = 0;
    virtual bool isConstructing() const = 0;
    virtual bool isGatheringMinerals() const = 0;
    virtual bool isGatheringGas() const = 0;
    virtual bool isCarryingMinerals() const = 0;
    virtual bool isCarryingGas() const = 0;
    virtual bool isHallucination() const = 0;
    virtual bool isIdle() const = 0;
    virtual bool isLifted() const = 0;
    virtual bool isMoving() const = 0;
    virtual bool isTraining() const = 0;
    virtual bool isUpgrading() const = 0;
    virtual bool isVisible() const = 0;

    // Commands (queueing is not supported: the flag is ignored).
    virtual bool attack(Position target, bool shiftQueueCommand = false) = 0;
    virtual bool attack(Unit* target, bool shiftQueueCommand = false) = 0;
    virtual bool move(Position target, bool shiftQueueCommand = false) = 0;
    virtual bool gather(Unit* target, bool shiftQueueCommand = false) = 0;
    virtual bool build(TilePosition target, UnitType type) = 0;
    virtual bool train(UnitType type) = 0;
    virtual bool upgrade(UpgradeType upgrade) = 0;
    virtual bool useTech(TechType tech, Unit* target) = 0;
    virtual bool stop(bool shiftQueueCommand = false) = 0;

    // One pointer of the plug-in's own per unit; the host never reads it.
    virtual void setClientInfo(void* clientinfo) = 0;
    virtual void* getClientInfo() const = 0;
};

} // namespace BWAPI
