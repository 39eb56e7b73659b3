#pragma once
#include "messages/Message.h"
#include "units/MyUnitGroup.h"

namespace vorn {

// BuildingCompleted, the build behaviour to the executive: the group holds the new building.
struct BuildingCompletedMessage {
    MyUnitGroup building;

    Message to_message() const;
    // Throws boost::bad_any_cast (after logging the key) when the building is missing or mistyped.
    static BuildingCompletedMessage from_message(const Message& message);
};

} // namespace vorn
