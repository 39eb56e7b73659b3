#pragma once
#include <map>
#include <string>

#include <boost/any.hpp>

namespace vorn {

// The outcome of one tick of a behaviour.
enum BehaviourState : int {
    Success = 0,
    Failure = 1,
    Running = 2,
};

// What a behaviour's update returns: its state and a keyed map of extra data (the same kind
// of map a Message carries). Nothing in the agent fills or reads the map yet.
struct BehaviourResult {
    BehaviourState status = Running;
    std::map<std::string, boost::any> data;
};

inline BehaviourResult result_of(BehaviourState status) {
    return BehaviourResult{status, {}};
}

} // namespace vorn
