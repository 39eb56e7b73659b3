#pragma once
#include "messages/Message.h"
#include "units/MyUnitGroup.h"

namespace vorn {

// GiveUnits, executive to reactive layer: the units join the top-level behaviour with the id
// (a harvest, or the attack under way).
struct GiveUnitsMessage {
    int behaviour_id = -1;
    MyUnitGroup units;

    Message to_message() const;
    // Reads the id, then the units; throws boost::bad_any_cast (after logging the key) when
    // either is missing or mistyped.
    static GiveUnitsMessage from_message(const Message& message);
};

} // namespace vorn
