#pragma once
#include <string>

#include "messages/Message.h"

namespace vorn {

// BehaviourStatus, the tree's root (or a refused spawn) to the executive: the top-level
// behaviour with the id has ended.
struct BehaviourStatusMessage {
    int behaviour_id = -1;
    std::string status; // "Success" or "Failure"

    static BehaviourStatusMessage success(int id) { return {id, "Success"}; }
    static BehaviourStatusMessage failure(int id) { return {id, "Failure"}; }
    bool failed() const { return status == "Failure"; }

    Message to_message() const;
    // Reads the id, then the status; throws boost::bad_any_cast (after logging the key) when
    // either is missing or mistyped.
    static BehaviourStatusMessage from_message(const Message& message);
};

} // namespace vorn
