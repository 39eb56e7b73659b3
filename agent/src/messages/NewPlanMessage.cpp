/*
 * Wraps the plan list as one value under a single key in a NewPlan message and unwraps it by the
 * same key and the same element type.
 */
#include "messages/NewPlanMessage.h"

namespace vorn {

namespace {
const char* const plan_key = "plan";
}

Message NewPlanMessage::to_message() const {
    Message message;
    message.id = NewPlan;
    message.set(plan_key, plan);
    return message;
}

NewPlanMessage NewPlanMessage::from_message(const Message& message) {
    return {message.get_as<std::vector<PlanItem>>(plan_key)};
}

} // namespace vorn
