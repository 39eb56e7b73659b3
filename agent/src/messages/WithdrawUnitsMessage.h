#pragma once
#include "messages/Message.h"
#include "units/MyUnitGroup.h"

namespace vorn {

// WithdrawUnits, executive to reactive layer: the units leave every behaviour of the tree.
struct WithdrawUnitsMessage {
    MyUnitGroup units;

    Message to_message() const;
    // Throws boost::bad_any_cast (after logging the key) when the units are missing or mistyped.
    static WithdrawUnitsMessage from_message(const Message& message);
};

} // namespace vorn
