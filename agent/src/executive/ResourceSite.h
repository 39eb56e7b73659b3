#pragma once
#include <BWAPI/Position.h>

#include "units/MyUnitGroup.h"

namespace vorn {

// A place where the agent harvests: the mineral fields around a base, or one assimilator.
struct ResourceSite {
    BWAPI::Position position{0, 0};
    MyUnitGroup minerals;   // the mineral fields, or for a gas site the group holding the assimilator
    MyUnitGroup harvesters; // the workers the site counts as its own, in the order they came
    int behaviour_id = -1;  // the site's "harvest" behaviour
    bool is_gas = false;
};

} // namespace vorn
