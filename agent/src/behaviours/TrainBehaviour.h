#pragma once
#include <string>

#include <BWAPI/UnitType.h>

#include "behaviours/IBehaviour.h"
#include "behaviours/Reservation.h"

namespace vorn {

// Orders one producer to train one unit type. Succeeds when the producer is no longer
// training; fails at its first update when the producer refused the order, and whenever the
// producer is gone. The reserved price is given back when the order has been given, or when
// the behaviour is destroyed before it gave it.
struct TrainBehaviour : IBehaviour {
    // Takes over the price the executive set aside for the request. Throws std::runtime_error
    // unless the group holds exactly one unit; the price is then given back.
    TrainBehaviour(MyUnitGroup producer, BWAPI::UnitType type);
    TrainBehaviour(MyUnitGroup producer, BWAPI::UnitType type, Reservation price);
    ~TrainBehaviour() override;

    // "Train: <type name>".
    std::string name() override;
    BehaviourResult update() override;
    void on_start() override;

    BWAPI::UnitType type;
    std::string label;

private:
    Reservation reservation;
    bool refused = false;
};

} // namespace vorn
