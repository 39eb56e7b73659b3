/*
 * Converts GiveUnits between its struct and a Message, storing the behaviour id and the unit group
 * under two keys that both directions share.
 */
#include "messages/GiveUnitsMessage.h"

namespace vorn {

namespace {
const char* const id_key = "behaviour_id";
const char* const units_key = "units";
} // namespace

Message GiveUnitsMessage::to_message() const {
    Message message;
    message.id = GiveUnits;
    message.set(id_key, behaviour_id);
    message.set(units_key, units);
    return message;
}

GiveUnitsMessage GiveUnitsMessage::from_message(const Message& message) {
    GiveUnitsMessage give;
    // The id is read before the units, so a message that lacks both fails and logs on the id key.
    give.behaviour_id = message.get_as<int>(id_key);
    give.units = message.get_as<MyUnitGroup>(units_key);
    return give;
}

} // namespace vorn
