#pragma once
#include "behaviours/IBehaviour.h"

namespace vorn {

// Wraps another behaviour (its one child) and, while that runs, keeps every reaver among its
// units at two scarabs or more. Its state is the wrapped behaviour's; units given to it go on to
// the wrapped behaviour.
struct ReaverWrapper : IBehaviour {
    // Throws std::invalid_argument for a null wrapped behaviour.
    ReaverWrapper(const MyUnitGroup& units, std::unique_ptr<IBehaviour> wrapped);

    BehaviourResult update() override;
    void on_start() override;
    void on_success() override;
    void on_failure() override;
    void on_end() override;
    void units_added(const MyUnitGroup& added) override;

private:
    void refill_scarabs();
};

} // namespace vorn
