#pragma once
#include <BWAPI/Position.h>

#include "messages/Message.h"

namespace vorn {

// LocationScouted, the scout behaviour to the executive: an enemy building was seen there.
struct LocationScoutedMessage {
    BWAPI::Position location;

    Message to_message() const;
    // Throws boost::bad_any_cast (after logging the key) when the location is missing or mistyped.
    static LocationScoutedMessage from_message(const Message& message);
};

} // namespace vorn
