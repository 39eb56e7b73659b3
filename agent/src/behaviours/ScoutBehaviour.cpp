/*
 * Steers the scouts round the location list. on_start sends the units to the location at
 * location_index, and keep_moving reissues moves through the ArrivalWatch. look_around runs per
 * unit and, once a unit is within look_distance, either drops the current location or steps to the
 * next one. target is the location being scouted, and sent_to is the one the watch's records
 * belong to; when the two differ, the watch is cleared.
 */
#include "behaviours/ScoutBehaviour.h"

#include <stdexcept>

#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

#include "messages/LocationScoutedMessage.h"
#include "world/WorldState.h"

namespace vorn {

namespace {
constexpr int look_distance = 160; // pixels from the target within which a scout looks around

MyUnitGroup buildings_in_sight(const MyUnitGroup& owned, const BWAPI::Unit* scout) {
    return owned.buildings().in_radius(scout->getPosition(), scout->getType().sightRange());
}
} // namespace

ScoutBehaviour::ScoutBehaviour(MyUnitGroup units, std::vector<BWAPI::Position> locations)
    : IBehaviour(std::move(units), {}), locations(std::move(locations)), watch(look_distance) {
    class_name = "ScoutBehaviour";
    // this->units is checked because the parameter has already been moved from.
    if (this->units.size() == 0) {
        throw std::runtime_error("Tried to scout without units");
    }
}

ScoutBehaviour::~ScoutBehaviour() = default;

void ScoutBehaviour::on_start() {
    units.remove_dead();
    if (locations.empty()) {
        return; // nothing to scout: the first update ends the behaviour
    }
    target = locations.at(static_cast<std::size_t>(location_index));
    for (BWAPI::Unit* unit : units.units) {
        if (unit->move(target)) {
            BWAPI::Broodwar->printf("Move to %d, %d", target.x(), target.y());
        } else {
            BWAPI::Broodwar->printf("Could not issue move command!");
        }
        watch.sent(unit, target);
    }
    // Setting sent_to to target keeps the first keep_moving from clearing the records just made.
    sent_to = target;
}

BehaviourResult ScoutBehaviour::update() {
    if (locations.empty()) {
        return result_of(Success);
    }
    keep_moving();
    for (unsigned int i = 0; i < units.size(); ++i) {
        if (!look_around(units.at(i))) {
            return result_of(Success);
        }
    }
    units.remove_dead();
    if (units.size() == 0 || locations.empty()) {
        return result_of(Success);
    }
    return result_of(Running);
}

void ScoutBehaviour::keep_moving() {
    if (target != sent_to) {
        watch.clear();
        sent_to = target;
    }
    for (BWAPI::Unit* unit : units.units) {
        // A unit is ordered again only if it has no record or has stopped, and the watch also
        // agrees to send it.
        if ((!watch.was_sent(unit) || !unit->isMoving()) && watch.send_again(unit, target)) {
            unit->move(target);
            watch.sent(unit, target);
        }
    }
}

bool ScoutBehaviour::look_around(const BWAPI::Unit* unit) {
    if (unit->getDistance(target) >= look_distance) {
        return true;
    }
    const MyUnitGroup& everyone = WorldState::all_units();
    const bool enemy_seen = buildings_in_sight(everyone.enemy(), unit).size() > 0;
    const bool own_seen = buildings_in_sight(everyone.mine(), unit).size() > 0;
    if (enemy_seen) {
        outbox.push_back(LocationScoutedMessage{target}.to_message());
    }
    if (enemy_seen || own_seen) {
        drop_current_location();
        if (locations.empty()) {
            return false;
        }
    } else {
        // When nothing is seen, the index steps on and wraps, for example from the last of 3
        // locations back to 0.
        location_index = (location_index + 1) % static_cast<int>(locations.size());
    }
    target = locations.at(static_cast<std::size_t>(location_index));
    return true;
}

void ScoutBehaviour::drop_current_location() {
    locations.erase(locations.begin() + location_index);
    if (!locations.empty()) {
        // Keeps the index in range after the erase. From [A, B, C] at index 2, C goes and the
        // index wraps to 0; at index 0, B becomes current.
        location_index %= static_cast<int>(locations.size());
    }
}

} // namespace vorn
