#pragma once
#include <string>
#include <variant>
#include <vector>

#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

#include "messages/Message.h"
#include "units/MyUnitGroup.h"

namespace vorn {

// SpawnBehaviour, executive to reactive layer: a request for one top-level behaviour, of one
// of the kinds below, under the given id (-1: its end is never reported).
struct SpawnBehaviourMessage {
    struct Train {
        BWAPI::UnitType type;
        MyUnitGroup producer;
    };
    struct Harvest {
        MyUnitGroup harvesters;
        MyUnitGroup minerals;
    };
    struct Build {
        BWAPI::UnitType type;
        MyUnitGroup worker;
        BWAPI::Position location; // Positions::Unknown: a site near the own start
    };
    struct AttackBase {
        BWAPI::Position position;
        MyUnitGroup units;
    };
    struct ScoutBaseLocation {
        std::vector<BWAPI::Position> positions;
        MyUnitGroup units;
    };
    struct MoveTo {
        BWAPI::Position position;
        MyUnitGroup units;
    };
    struct Archon {
        MyUnitGroup units;
    };
    struct Expand {
        MyUnitGroup worker;
        BWAPI::TilePosition location;
    };
    // A kind the reactive layer does not know; only its name is read.
    struct Unknown {
        std::string kind;
    };
    using Request =
        std::variant<Train, Harvest, Build, AttackBase, ScoutBaseLocation, MoveTo, Archon, Expand, Unknown>;

    int behaviour_id = -1;
    Request request;

    // The kind's name as the message carries it ("train", "harvest", ...).
    std::string kind() const;
    Message to_message() const;
    // Reads the kind, then the kind's values in the order its request lists them; throws
    // boost::bad_any_cast (after logging the key) at the first one missing or mistyped.
    static SpawnBehaviourMessage from_message(const Message& message);
};

} // namespace vorn
