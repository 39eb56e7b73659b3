#include "executive/Executive.h"

#include <string>

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Unit.h>
#include <BWAPI/UpgradeType.h>

#include "messages/GiveUnitsMessage.h"
#include "messages/MessageHub.h"
#include "messages/PlanFinishedMessage.h"
#include "messages/SpawnBehaviourMessage.h"
#include "pluginlib/Log.h"
#include "world/WorldState.h"

namespace vorn {

namespace {

// Logged and shown: a request that ends here, before any behaviour exists.
void warn(const std::string& text) {
    log_info("%s", text.c_str());
    BWAPI::Broodwar->printf("%s", text.c_str());
}

} // namespace

void Executive::dispatch_next_item() {
    drop_hopeless_items();
    if (!executor.has_next()) {
        if (executor.items().empty()) {
            log_info("INFO: plan empty");
            hub->send_up(this, PlanFinishedMessage().to_message());
            log_info("INFO: requested new plan");
        }
        return;
    }
    log_info("PE has next true");
    dispatch(executor.next());
}

void Executive::drop_hopeless_items() {
    for (const PlanExecutor::Dropped& dropped : executor.drop_hopeless_items()) {
        warn("WARNING: " + PlanItem::kind_name(dropped.item) + " can never be carried out, item " +
             std::to_string(dropped.item.id) + " dropped with " + std::to_string(dropped.waiters.size()) +
             " items waiting on it");
    }
}

void Executive::fail_item(int id) {
    const std::vector<PlanItem> dropped = executor.item_failed(id);
    if (!dropped.empty()) {
        log_info("WARNING: Item %d failed, %d items waiting on it dropped", id,
                 static_cast<int>(dropped.size()));
    }
}

void Executive::dispatch(const PlanItem& item) {
    switch (item.kind) {
    case PlanItem::BUILD:
        request_build(BWAPI::UnitType(item.build.type), item.id, BWAPI::Positions::Unknown);
        return;
    case PlanItem::TRAIN:
        request_train(BWAPI::UnitType(item.train.type), item.id);
        return;
    case PlanItem::UPGRADE:
        request_upgrade(item.upgrade.type, item.id);
        return;
    case PlanItem::ATTACK:
        attack_with_army(item.id);
        break;
    case PlanItem::EXPAND:
        expand(item.id);
        break;
    case PlanItem::SCOUT:
        request_scout(item.id, WorldState::scout_targets());
        break;
    default: // DEFEND, and kinds no case should hold
        BWAPI::Broodwar->printf("WARNING: Unimplemented behaviour");
        break;
    }
    // These kinds release their waiters as soon as they are dispatched.
    executor.item_succeeded(item.id);
}

BWAPI::Position Executive::attack_target() {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    return self ? WorldState::instance().attack_target(BWAPI::Position(self->getStartLocation()))
                : WorldState::enemy_start_position();
}

void Executive::expand(int id) {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    const BWAPI::TilePosition site =
        self ? WorldState::instance().next_expansion_location(self->getStartLocation())
             : BWAPI::TilePositions::Unknown;
    if (site == BWAPI::TilePositions::Unknown) {
        // No base location is known (yet) or all are taken: a Nexus at an unknown site could
        // never be placed.
        warn("WARNING: No expansion location left, expansion " + std::to_string(id) + " skipped");
        return;
    }
    request_build(BWAPI::UnitTypes::Protoss_Nexus, id, BWAPI::Position(site));
}

void Executive::request_build(BWAPI::UnitType type, int id, BWAPI::Position location) {
    const MyUnitGroup worker = units.take_worker();
    if (worker.size() == 0) {
        // A build behaviour without a worker cannot exist: nothing is reserved, and the items
        // that wait for this one are dropped so that the plan still ends.
        warn("WARNING: No worker to build " + type.getName() + ", item " + std::to_string(id) + " dropped");
        fail_item(id);
        return;
    }
    WorldState::instance().reserve(type);
    executor.build_requested(id, type);
    units.assigned[id].add_all(worker);
    // take_worker has withdrawn it from its harvest behaviour already.
    units.idle.remove_all(worker);
    send_down(SpawnBehaviourMessage{id, SpawnBehaviourMessage::Build{type, worker, location}}.to_message());
}

void Executive::request_train(BWAPI::UnitType type, int id) {
    const MyUnitGroup producer = buildings.choose_producer(type);
    if (producer.size() == 0) {
        // As for a build without a worker: no behaviour could carry it.
        warn("WARNING: No building to train " + type.getName() + ", item " + std::to_string(id) + " dropped");
        fail_item(id);
        return;
    }
    WorldState::instance().reserve(type);
    send_down(SpawnBehaviourMessage{id, SpawnBehaviourMessage::Train{type, producer}}.to_message());
}

void Executive::request_upgrade(int upgrade_type, int id) {
    const BWAPI::UpgradeType upgrade(upgrade_type);
    const MyUnitGroup upgrader = buildings.choose_upgrader(upgrade);
    if (upgrader.size() == 0) {
        log_info("WARNING: No building to upgrade %s, item %d dropped", upgrade.getName().c_str(), id);
        fail_item(id);
        return;
    }
    if (upgrader.at(0)->upgrade(upgrade)) {
        executor.item_succeeded(id);
    } else {
        log_info("WARNING: Upgrade %s refused, item %d dropped", upgrade.getName().c_str(), id);
        fail_item(id);
    }
}

void Executive::attack_with_army(int id) {
    // Only the own army: the host lists the other players' units as well.
    const MyUnitGroup army = WorldState::all_units().mine().combat_units();
    if (attack_id == -1) {
        // It goes where the enemy was seen or may be, not to a start location it may never
        // have held.
        request_attack(id, attack_target(), army);
        attack_id = id;
        attackers = army;
        return;
    }
    attackers.remove_dead();
    MyUnitGroup fresh = army;
    fresh.remove_all(attackers);
    if (fresh.size() == 0) {
        return;
    }
    log_info("ATTACK: %d units join attack %d", static_cast<int>(fresh.size()), attack_id);
    withdraw(fresh);
    send_down(GiveUnitsMessage{attack_id, fresh}.to_message());
    attackers.add_all(fresh);
}

void Executive::request_attack(int id, BWAPI::Position target, const MyUnitGroup& attackers) {
    withdraw(attackers);
    send_down(SpawnBehaviourMessage{id, SpawnBehaviourMessage::AttackBase{target, attackers}}.to_message());
}

void Executive::request_scout(int id, const std::vector<BWAPI::Position>& targets) {
    const MyUnitGroup worker = units.take_worker();
    if (worker.size() == 0) {
        // A scout behaviour without units cannot exist; the scout's waiters go on regardless.
        warn("WARNING: No worker to scout with, item " + std::to_string(id) + " skipped");
        return;
    }
    // take_worker has withdrawn it from its harvest behaviour already.
    send_down(
        SpawnBehaviourMessage{id, SpawnBehaviourMessage::ScoutBaseLocation{targets, worker}}.to_message());
}

} // namespace vorn
