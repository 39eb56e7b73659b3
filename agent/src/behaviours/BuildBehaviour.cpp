#include "behaviours/BuildBehaviour.h"

#include <stdexcept>

#include <BWAPI/Color.h>
#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

#include "messages/BuildingCompletedMessage.h"
#include "world/WorldState.h"

namespace vorn {

namespace {
// A build order refused over and over for this long (a game minute) will not be accepted: the
// buildings it requires or the power it needs are gone for good.
constexpr int refusal_limit = 1440;
} // namespace

BuildBehaviour::BuildBehaviour(BWAPI::UnitType type, MyUnitGroup worker, BWAPI::Position location)
    : BuildBehaviour(type, std::move(worker), location, Reservation(type)) {}

BuildBehaviour::BuildBehaviour(BWAPI::UnitType type, MyUnitGroup worker, BWAPI::Position location,
                               Reservation price)
    : IBehaviour(std::move(worker), {}), location(location), type(type), label("Build: " + type.getName()),
      reservation(std::move(price)) {
    class_name = "BuildBehaviour";
    if (units.size() != 1) {
        throw std::runtime_error("Tried to build without a worker");
    }
}

BuildBehaviour::~BuildBehaviour() {
    // Removed before the building appeared or the behaviour gave up (its walk failed, or the
    // tree was torn down): what was set aside for it is free again.
    if (!building && !gave_up) {
        release_site_and_price();
    }
}

std::string BuildBehaviour::name() {
    return label;
}

void BuildBehaviour::issue_build() {
    start_frame = BWAPI::Broodwar->getFrameCount();
    build_issued = units.at(0)->build(BWAPI::TilePosition(location), type);
    if (build_issued) {
        refused_since = -1;
    } else if (refused_since == -1) {
        refused_since = start_frame;
    }
}

bool BuildBehaviour::refused_too_long() const {
    return refused_since != -1 && BWAPI::Broodwar->getFrameCount() - refused_since >= refusal_limit;
}

bool BuildBehaviour::order_lapsed() const {
    // The host drops an accepted order whose site went bad before the worker placed it (the
    // power gone, a unit in the way, the money spent): the worker stands without an order.
    return build_issued && !building && units.size() > 0 && !units.at(0)->isConstructing();
}

void BuildBehaviour::on_start() {
    units.remove_dead();
    if (units.size() == 0) {
        fail();
        return;
    }
    issue_build();
}

BehaviourResult BuildBehaviour::update() {
    if (build_issued && !building) {
        // Searched first: the worker is free from the moment it placed the building.
        look_for_building();
        if (order_lapsed()) {
            build_issued = false;
        }
    }
    if (!build_issued) {
        if (units.size() == 0 || refused_too_long()) {
            return give_up();
        }
        issue_build();
        if (!build_issued && !move_site()) {
            return give_up();
        }
    }
    if (!building) {
        look_for_building();
    }
    if (!building && units.size() == 0) {
        // The worker died (or was taken away) before it placed the building: it never will.
        return give_up();
    }
    if (building && building->getHitPoints() < 1) {
        // Destroyed while it was being built: it will never be completed.
        WorldState::instance().release_site(BWAPI::TilePosition(location), type);
        return finish(Failure);
    }
    if (building && building->isCompleted()) {
        return finish(Success);
    }
    return result_of(Running);
}

bool BuildBehaviour::move_site() {
    WorldState& world = WorldState::instance();
    const BWAPI::TilePosition old_site(location);
    world.release_site(old_site, type);
    const BWAPI::TilePosition site = world.find_build_location(type, old_site);
    location = BWAPI::Position(site);
    return location.isValid();
}

void BuildBehaviour::look_for_building() {
    MyUnitGroup found = WorldState::all_units().mine().first_of_type_since(type, start_frame);
    if (found.size() == 0) {
        return;
    }
    building = found.at(0);
    // Only a worker still held goes back: one that died leaves nothing to hand over.
    if (units.size() > 0) {
        release_units(MyUnitGroup(units.at(0)));
    }
    reservation.give_back();
}

void BuildBehaviour::release_site_and_price() {
    WorldState::instance().release_site(BWAPI::TilePosition(location), type);
    reservation.give_back();
}

BehaviourResult BuildBehaviour::give_up() {
    gave_up = true;
    release_site_and_price();
    return finish(Failure);
}

void BuildBehaviour::on_success() {
    if (building) {
        outbox.push_back(BuildingCompletedMessage{MyUnitGroup(building)}.to_message());
    }
}

void BuildBehaviour::draw() {
    if (!units.has_selected_unit()) {
        return;
    }
    BWAPI::Broodwar->drawBoxMap(location.x(), location.y(), location.x() + 32 * type.tileWidth(),
                                location.y() + 32 * type.tileHeight(), BWAPI::Colors::Green, false);
}

} // namespace vorn
