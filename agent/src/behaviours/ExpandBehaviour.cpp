/*
 * Takes a base by wrapping one child, a Sequence that moves the units to the site and then builds
 * a Protoss Nexus there. Start, update and end are all forwarded to that child, and its result is
 * returned unchanged.
 */
#include "behaviours/ExpandBehaviour.h"

#include <memory>

#include <BWAPI/Game.h>

#include "behaviours/BuildBehaviour.h"
#include "behaviours/MoveToBehaviour.h"
#include "behaviours/Sequence.h"

namespace vorn {

namespace {
std::unique_ptr<IBehaviour> move_then_build(const MyUnitGroup& units, BWAPI::TilePosition location) {
    // The tile becomes the pixel position of the footprint's top-left corner, which is what
    // BuildBehaviour's location holds.
    const BWAPI::Position site(location);
    std::unique_ptr<IBehaviour> move = std::make_unique<MoveToBehaviour>(units, site);
    std::unique_ptr<IBehaviour> build =
        // No request of the executive carries an expansion, so nothing was set aside for this
        // Nexus: its price is empty.
        std::make_unique<BuildBehaviour>(BWAPI::UnitTypes::Protoss_Nexus, units, site, Reservation());
    // The same units go to the move, the build and the Sequence that holds them.
    return std::make_unique<Sequence>(units, children_of(std::move(move), std::move(build)));
}
} // namespace

ExpandBehaviour::ExpandBehaviour(const MyUnitGroup& units, BWAPI::TilePosition location)
    : IBehaviour(units, {}), location(location) {
    class_name = "ExpandBehaviour";
    children.push_back(move_then_build(units, location));
}

void ExpandBehaviour::on_start() {
    BWAPI::Broodwar->printf("SPAWN: Expand (%d, %d)", location.x(), location.y());
    children.front()->on_start();
}

BehaviourResult ExpandBehaviour::update() {
    return children.front()->tick();
}

void ExpandBehaviour::on_end() {
    children.front()->on_end();
}

} // namespace vorn
