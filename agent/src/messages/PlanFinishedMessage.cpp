/*
 * Stores the marker through set_string so it is held as a std::string, the exact type that
 * get_string on the reading side requires.
 */
#include "messages/PlanFinishedMessage.h"

namespace vorn {

namespace {
const char* const marker_key = "planFinished";
}

Message PlanFinishedMessage::to_message() const {
    Message message;
    message.id = PlanFinished;
    message.set_string(marker_key, marker);
    return message;
}

PlanFinishedMessage PlanFinishedMessage::from_message(const Message& message) {
    return {message.get_string(marker_key)};
}

} // namespace vorn
