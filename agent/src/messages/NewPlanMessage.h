#pragma once
#include <vector>

#include "casebase/PlanItem.h"
#include "messages/Message.h"

namespace vorn {

// NewPlan, planner to executive: the plan of the case chosen.
struct NewPlanMessage {
    std::vector<PlanItem> plan;

    Message to_message() const;
    // Throws boost::bad_any_cast (after logging the key) when the plan is missing or mistyped.
    static NewPlanMessage from_message(const Message& message);
};

} // namespace vorn
