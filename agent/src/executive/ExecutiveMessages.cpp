/*
 * Drains the executive's inbox each frame and routes each message by id to a handler that feeds
 * the plan executor, the unit pool, the resource manager or the world state. A behaviour's end
 * gives its lent units back, closes the attack if that was the one, and releases or drops the
 * items waiting on it. Completed buildings open gas or mineral sites, and scouted locations go to
 * the world state.
 */
#include "executive/Executive.h"

#include <string>
#include <vector>

#include <boost/any.hpp>

#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

#include "messages/BehaviourStatusMessage.h"
#include "messages/BuildingCompletedMessage.h"
#include "messages/LocationScoutedMessage.h"
#include "messages/MessageHub.h"
#include "messages/NewPlanMessage.h"
#include "messages/UnitsReleasedMessage.h"
#include "pluginlib/Log.h"
#include "world/WorldState.h"

namespace vorn {

void Executive::handle_message() {
    while (hub->pending(this) > 0) {
        // Taken out before it is read: a message that throws is lost, those behind it wait.
        handle(hub->receive(this));
    }
}

// An unknown id is only warned about on screen; the message has already been taken out of the
// inbox.
void Executive::handle(const Message& message) {
    switch (message.id) {
    case NewPlan:
        on_new_plan(message);
        break;
    case BehaviourStatus:
        on_behaviour_status(message);
        break;
    case UnitsReleased:
        return_to_idle(UnitsReleasedMessage::from_message(message).units);
        break;
    case BuildingCompleted:
        on_building_completed(message);
        break;
    case LocationScouted:
        on_location_scouted(message);
        break;
    default:
        BWAPI::Broodwar->printf("WARNING: Executive recieved unknown message with id: %d", message.id);
        break;
    }
}

void Executive::on_new_plan(const Message& message) {
    if (executor.has_next()) {
        BWAPI::Broodwar->printf("WARNING: Executive recieved plan while one was still executing");
    }
    // A plan message without its plan key is reported, and the executor keeps what it already
    // held.
    try {
        executor.preprocess_plan(NewPlanMessage::from_message(message).plan);
    } catch (const boost::bad_any_cast&) {
        BWAPI::Broodwar->printf("ERROR: Executive recieved message 'NewPlan' without key 'plan'");
    }
}

void Executive::on_behaviour_status(const Message& message) {
    const BehaviourStatusMessage ended = BehaviourStatusMessage::from_message(message);
    const int id = ended.behaviour_id;
    // Units lent to this behaviour go back to idle, and the entry is erased, so a second status
    // for the same id returns nothing.
    auto lent = units.assigned.find(id);
    if (lent != units.assigned.end()) {
        return_to_idle(lent->second);
        units.assigned.erase(lent);
    }
    executor.request_ended(id);
    // Clearing the attack makes the next ATTACK item start a new attack. Without it, the army
    // would join attack 7 after attack 7 has ended.
    if (id == attack_id) {
        attack_id = -1;
        attackers = MyUnitGroup();
    }
    // This path logs even when no item was waiting.
    if (ended.failed()) {
        const std::vector<PlanItem> dropped = executor.item_failed(id);
        log_info("WARNING: Item %d failed, %d items waiting on it dropped", id,
                 static_cast<int>(dropped.size()));
    } else {
        executor.item_succeeded(id);
    }
}

void Executive::on_building_completed(const Message& message) {
    const MyUnitGroup building = BuildingCompletedMessage::from_message(message).building;
    BWAPI::Unit* first = building.at(0);
    const std::string name = first->getType().getName();
    log_info("Completed building %s", name.c_str());
    BWAPI::Broodwar->printf("Completed building %s", name.c_str());
    // The first unit gives the name and the site position. Types other than Assimilator and Nexus
    // are only logged.
    if (building.has_type(BWAPI::UnitTypes::Protoss_Assimilator)) {
        resources.add_gas(first->getPosition(), building);
    } else if (building.has_type(BWAPI::UnitTypes::Protoss_Nexus)) {
        resources.add_resources(first->getPosition());
    }
}

void Executive::on_location_scouted(const Message& message) {
    const BWAPI::Position location = LocationScoutedMessage::from_message(message).location;
    log_info("GLOBAL: Added a scouted location!");
    WorldState::instance().add_scout_location(location);
}

} // namespace vorn
