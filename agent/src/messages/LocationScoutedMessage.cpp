/*
 * Carries one map position under a single key into a LocationScouted message and back out as a
 * BWAPI::Position; both directions must use the same key.
 */
#include "messages/LocationScoutedMessage.h"

namespace vorn {

namespace {
const char* const location_key = "location";
}

Message LocationScoutedMessage::to_message() const {
    Message message;
    message.id = LocationScouted;
    message.set(location_key, location);
    return message;
}

LocationScoutedMessage LocationScoutedMessage::from_message(const Message& message) {
    return {message.get_as<BWAPI::Position>(location_key)};
}

} // namespace vorn
