#pragma once
#include <string>

#include "messages/Message.h"

namespace vorn {

// PlanFinished, executive to planner: the plan's list is empty, the next plan may come.
struct PlanFinishedMessage {
    // What the executive always sends; the planner only checks that some marker is there.
    std::string marker = "Plan id?";

    Message to_message() const;
    // Throws boost::bad_any_cast (after logging the key) when the marker is missing or no text.
    static PlanFinishedMessage from_message(const Message& message);
};

} // namespace vorn
