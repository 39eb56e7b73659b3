/*
 * Packs the released units under one key into an UnitsReleased message and reads them back by that
 * key as a MyUnitGroup.
 */
#include "messages/UnitsReleasedMessage.h"

namespace vorn {

namespace {
const char* const units_key = "units";
}

Message UnitsReleasedMessage::to_message() const {
    Message message;
    message.id = UnitsReleased;
    message.set(units_key, units);
    return message;
}

UnitsReleasedMessage UnitsReleasedMessage::from_message(const Message& message) {
    return {message.get_as<MyUnitGroup>(units_key)};
}

} // namespace vorn
