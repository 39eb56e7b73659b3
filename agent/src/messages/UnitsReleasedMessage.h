#pragma once
#include "messages/Message.h"
#include "units/MyUnitGroup.h"

namespace vorn {

// UnitsReleased, a behaviour to the executive: the units are handed back to the idle pool.
struct UnitsReleasedMessage {
    MyUnitGroup units;

    Message to_message() const;
    // Throws boost::bad_any_cast (after logging the key) when the units are missing or mistyped.
    static UnitsReleasedMessage from_message(const Message& message);
};

} // namespace vorn
