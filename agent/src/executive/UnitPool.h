#pragma once
#include <map>

#include "units/MyUnitGroup.h"

namespace vorn {

struct ResourceManager;

// The executive's own units other than buildings: from creation through completion to idleness,
// and the units lent to behaviours. The executive fills incomplete and idle as units are
// created or handed back, and records the worker of a build request under the item's id.
struct UnitPool {
    UnitPool() = default;
    explicit UnitPool(ResourceManager* resources) : resources(resources) {}

    // Completed units become idle (combat units also new_combat); idle workers go to
    // mineral sites. A worker that finds no site stays idle and is tried again next frame.
    void update();
    // At most one worker: the first idle one (left in idle for the caller to remove), else one
    // taken from a mineral site.
    MyUnitGroup take_worker();
    // The combat units completed since the last call.
    MyUnitGroup take_new_combat_units();
    // The idle count and the number of units lent to each behaviour, as screen text.
    void draw() const;

    ResourceManager* resources = nullptr; // not owned
    MyUnitGroup incomplete;
    MyUnitGroup idle;
    MyUnitGroup new_combat;
    std::map<int, MyUnitGroup> assigned; // by behaviour id
};

} // namespace vorn
