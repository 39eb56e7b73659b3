#pragma once

namespace BWAPI {
class Unit;
}

namespace vorn {

// One of the agent's three layers (planner, executive, reactive layer).
class ILayer {
public:
    virtual ~ILayer() = default;
    virtual void init() = 0;
    virtual void update() = 0;
    virtual void unit_created(BWAPI::Unit* unit) = 0;
};

} // namespace vorn
