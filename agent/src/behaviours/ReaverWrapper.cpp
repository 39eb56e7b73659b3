/*
 * Forwards the lifecycle hooks, added units and update to the single wrapped child. Before each
 * update it orders scarabs for its reavers while free minerals allow.
 */
#include "behaviours/ReaverWrapper.h"

#include <stdexcept>

#include <BWAPI/Unit.h>

#include "world/WorldState.h"

namespace vorn {

namespace {
constexpr int wanted_scarabs = 2;
constexpr int scarab_budget = 50; // free minerals (after reservations) needed for an order

// Runs inside the base constructor's argument list, so children.front() is never null in the
// methods below.
std::unique_ptr<IBehaviour> checked(std::unique_ptr<IBehaviour> wrapped) {
    if (!wrapped) {
        throw std::invalid_argument("ReaverWrapper needs a behaviour to wrap");
    }
    return wrapped;
}
} // namespace

ReaverWrapper::ReaverWrapper(const MyUnitGroup& units, std::unique_ptr<IBehaviour> wrapped)
    : IBehaviour(units, children_of(checked(std::move(wrapped)))) {
    class_name = "ReaverWrapper";
}

void ReaverWrapper::on_start() {
    children.front()->on_start();
}
void ReaverWrapper::on_success() {
    children.front()->on_success();
}
void ReaverWrapper::on_failure() {
    children.front()->on_failure();
}
void ReaverWrapper::on_end() {
    children.front()->on_end();
}

void ReaverWrapper::units_added(const MyUnitGroup& added) {
    // By now this group already holds the units. add_units also puts them in the child's group and
    // fires the child's own hook.
    children.front()->add_units(added);
}

BehaviourResult ReaverWrapper::update() {
    units.remove_dead();
    refill_scarabs();
    // Called directly, not ticked: this wrapper's own tick passes the child's outbox up.
    return children.front()->update();
}

void ReaverWrapper::refill_scarabs() {
    const int reaver = BWAPI::UnitTypes::Protoss_Reaver.getID();
    for (unsigned int i = 0; i < units.size(); ++i) {
        BWAPI::Unit* unit = units.at(i);
        if (unit->getType().getID() != reaver) {
            continue;
        }
        // Queued scarabs count, so a scarab already training is not ordered twice: 1 carried plus
        // 1 queued makes 2, and no order is given.
        const int scarabs = unit->getScarabCount() + static_cast<int>(unit->getTrainingQueue().size());
        if (scarabs < wanted_scarabs && WorldState::free_minerals() >= scarab_budget) {
            unit->train(BWAPI::UnitTypes::Protoss_Scarab);
        }
    }
}

} // namespace vorn
