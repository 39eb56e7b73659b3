#pragma once
#include <map>
#include <memory>
#include <string>

#include <boost/any.hpp>

#include "pluginlib/Log.h"

namespace vorn {

// What a message asks for. Ids 5 and 7 are not used.
enum MessageId {
    NewPlan = 0,
    SpawnBehaviour = 1,
    WithdrawUnits = 2,
    UnitsReleased = 3,
    GiveUnits = 4,
    PlanFinished = 6,
    BehaviourStatus = 8,
    BuildingCompleted = 9,
    LocationScouted = 10,
};

// An id and a keyed map of values of any type. Copies share the map, so a value set
// through one copy is seen by all.
struct Message {
    int id = 0;
    std::shared_ptr<std::map<std::string, boost::any>> data =
        std::make_shared<std::map<std::string, boost::any>>();

    void set(std::string key, boost::any value);
    void set_string(std::string key, std::string text);
    // Empty for a key never set.
    boost::any get(std::string key) const;
    // Throw boost::bad_any_cast (after logging) when the key holds no value of that type.
    std::string get_string(std::string key) const;
    template <typename T>
    T get_as(std::string key) const;
};

template <typename T>
T Message::get_as(std::string key) const {
    auto it = data->find(key);
    const T* value = it == data->end() ? nullptr : boost::any_cast<T>(&it->second);
    if (!value) {
        log_info("Bad cast with key %s", key.c_str());
        throw boost::bad_any_cast();
    }
    return *value;
}

} // namespace vorn
