/*
 * Answers the BWAPI unit queries from the unit's own simulation fields and forwards every command
 * to the world's order handlers. Queries on a dead unit report nothing: no hit points, no order
 * target, and neither constructing nor idle. exists and isVisible both defer to the world's
 * vision, so a living unit can still look absent to the current viewer. Commands ignore the
 * shift-queue flag. A target from another unit implementation reaches the order handlers as null.
 */
#include "SimUnit.h"

#include "World.h"

#include <cmath>

namespace sim::detail {

using namespace BWAPI;

SimUnit::SimUnit(World& w, int unit_id, UnitType t, SimPlayer* o, Point p)
    : world(w), id(unit_id), type(t), owner(o), pos(p), target_pos(p) {}

bool SimUnit::exists() const {
    return alive && world.vision().accessible(*this);
}
Player* SimUnit::getPlayer() const {
    return owner;
}

Position SimUnit::getPosition() const {
    return Position(static_cast<int>(pos.x), static_cast<int>(pos.y));
}

TilePosition SimUnit::getTilePosition() const {
    return Population::footprint_top_left(*this);
}

// Both the unit's position and the resulting distance are truncated to whole pixels.
int SimUnit::getDistance(Position target) const {
    return static_cast<int>(
        distance({static_cast<double>(getPosition().x()), static_cast<double>(getPosition().y())},
                 {static_cast<double>(target.x()), static_cast<double>(target.y())}));
}

int SimUnit::getHitPoints() const {
    if (!alive) {
        return 0;
    }
    // Rounds the 1/256 count up and never reports below 1 while alive, so 1 internal unit reads as
    // 1 and 257 reads as 2.
    return std::max(1, (hp + hp_scale - 1) / hp_scale);
}

int SimUnit::getShields() const {
    // Rounds up like hit points but can report 0; for example, 300 internal units read as 2.
    return alive ? (shields + hp_scale - 1) / hp_scale : 0;
}

Unit* SimUnit::getOrderTarget() const {
    if (!alive) {
        return nullptr;
    }
    // The enemy being fought takes precedence over the order's own target, and either one is
    // returned only while alive.
    if (engaged && engaged->alive) {
        return engaged;
    }
    return target && target->alive ? target : nullptr;
}

Position SimUnit::getTargetPosition() const {
    return Position(static_cast<int>(target_pos.x), static_cast<int>(target_pos.y));
}

int SimUnit::getRemainingTrainTime() const {
    if (queue.empty()) {
        return 0;
    }
    // Before training starts, the full build time of the front entry is reported.
    return training_started ? remaining_train : queue.front().buildTime();
}

UpgradeType SimUnit::getUpgrade() const {
    return remaining_upgrade > 0 ? upgrade_type : UpgradeTypes::None;
}

int SimUnit::getScarabCount() const {
    return type == UnitTypes::Protoss_Reaver ? scarabs : 0;
}

Unit* SimUnit::getBuildUnit() const {
    return build_unit && build_unit->alive ? build_unit : nullptr;
}

bool SimUnit::isConstructing() const {
    return alive && (order == Order::Build || order == Order::Constructing ||
                     (type.isBuilding() && !completed && build_unit && build_unit->alive));
}

bool SimUnit::isGatheringMinerals() const {
    return alive && order == Order::Gather && target && target->type.isMineralField();
}

bool SimUnit::isGatheringGas() const {
    return alive && order == Order::Gather && target && target->type.isRefinery();
}

bool SimUnit::isIdle() const {
    if (!alive || !completed) {
        return false;
    }
    // A building is idle when it trains and researches nothing; its order and engagement are not
    // consulted.
    if (type.isBuilding()) {
        return queue.empty() && remaining_upgrade == 0;
    }
    return order == Order::Idle && !(engaged && engaged->alive) && queue.empty();
}

bool SimUnit::isVisible() const {
    return world.vision().accessible(*this);
}

namespace {
SimUnit* sim_unit(Unit* u) {
    return dynamic_cast<SimUnit*>(u);
}
} // namespace

bool SimUnit::attack(Position t, bool) {
    return world.orders().attack_move(*this, t);
}
bool SimUnit::attack(Unit* t, bool) {
    return world.orders().attack_unit(*this, sim_unit(t));
}
bool SimUnit::move(Position t, bool) {
    return world.orders().move(*this, t);
}
bool SimUnit::gather(Unit* t, bool) {
    return world.orders().gather(*this, sim_unit(t));
}
bool SimUnit::build(TilePosition t, UnitType building) {
    return world.orders().build(*this, t, building);
}
bool SimUnit::train(UnitType t) {
    return world.orders().train(*this, t);
}
bool SimUnit::upgrade(UpgradeType u) {
    return world.orders().upgrade(*this, u);
}
bool SimUnit::useTech(TechType tech, Unit* t) {
    return world.orders().use_tech(*this, tech, sim_unit(t));
}
bool SimUnit::stop(bool) {
    return world.orders().stop(*this);
}

} // namespace sim::detail
