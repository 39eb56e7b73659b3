#include "behaviours/TrainBehaviour.h"

#include <stdexcept>

#include <BWAPI/Unit.h>

#include "world/WorldState.h"

namespace vorn {

TrainBehaviour::TrainBehaviour(MyUnitGroup producer, BWAPI::UnitType type)
    : TrainBehaviour(std::move(producer), type, Reservation(type)) {}

TrainBehaviour::TrainBehaviour(MyUnitGroup producer, BWAPI::UnitType type, Reservation price)
    : IBehaviour(std::move(producer), {}), type(type), label("Train: " + type.getName()),
      reservation(std::move(price)) {
    class_name = "TrainBehaviour";
    if (units.size() != 1) {
        throw std::runtime_error("Tried to train with no production building.");
    }
}

TrainBehaviour::~TrainBehaviour() = default;

std::string TrainBehaviour::name() {
    return label;
}

void TrainBehaviour::on_start() {
    units.remove_dead();
    refused = units.size() == 0 || !units.at(0)->train(type);
    // A larva-born type turns a larva into an egg at once.
    WorldState::instance().forget_units();
    if (refused) {
        fail();
    }
    // The executive set the price aside for this request; the order is given now, whatever
    // the answer.
    reservation.give_back();
}

BehaviourResult TrainBehaviour::update() {
    if (refused) {
        // on_start already ran fail(): only the result is left to report.
        return result_of(Failure);
    }
    if (units.size() == 0) {
        return finish(Failure);
    }
    if (!units.at(0)->isTraining()) {
        return finish(Success);
    }
    return result_of(Running);
}

} // namespace vorn
