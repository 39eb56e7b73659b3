/*
 * Packs the completed building's group under one key into a BuildingCompleted message and reads it
 * back by that key; both directions must use the same key and type.
 */
#include "messages/BuildingCompletedMessage.h"

namespace vorn {

namespace {
const char* const building_key = "building";
}

Message BuildingCompletedMessage::to_message() const {
    Message message;
    message.id = BuildingCompleted;
    message.set(building_key, building);
    return message;
}

BuildingCompletedMessage BuildingCompletedMessage::from_message(const Message& message) {
    return {message.get_as<MyUnitGroup>(building_key)};
}

} // namespace vorn
