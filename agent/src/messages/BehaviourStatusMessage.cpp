/*
 * Converts a behaviour-status record to and from a keyed Message, storing the id as a number and
 * the status as a string under two fixed keys; from_message reads them back by the same keys.
 */
#include "messages/BehaviourStatusMessage.h"

namespace vorn {

namespace {
const char* const id_key = "behaviourId";
const char* const status_key = "behaviourStatus";
} // namespace

Message BehaviourStatusMessage::to_message() const {
    Message message;
    message.id = BehaviourStatus;
    message.set(id_key, behaviour_id);
    message.set_string(status_key, status);
    return message;
}

BehaviourStatusMessage BehaviourStatusMessage::from_message(const Message& message) {
    BehaviourStatusMessage ended;
    ended.behaviour_id = message.get_as<int>(id_key);
    ended.status = message.get_string(status_key);
    return ended;
}

} // namespace vorn
