/*
 * Stores the withdrawn units under the singular unit key, unlike the units key of UnitsReleased,
 * and reads them back by the same key.
 */
#include "messages/WithdrawUnitsMessage.h"

namespace vorn {

namespace {
const char* const units_key = "unit";
}

Message WithdrawUnitsMessage::to_message() const {
    Message message;
    message.id = WithdrawUnits;
    message.set(units_key, units);
    return message;
}

WithdrawUnitsMessage WithdrawUnitsMessage::from_message(const Message& message) {
    return {message.get_as<MyUnitGroup>(units_key)};
}

} // namespace vorn
