#pragma once
#include "behaviours/IBehaviour.h"

namespace vorn {

// Runs its children one after another: it succeeds when the last one has succeeded and fails
// as soon as one fails. The first child is never started (its on_start does not run); every
// later child is started when its predecessor succeeds. A finished Sequence stands at its
// first child again. Units given to it go to the child being run and to the later ones, which
// order them when they start.
struct Sequence : IBehaviour {
    // Throws std::invalid_argument without children or with a null child; the children given
    // are then destroyed.
    Sequence(MyUnitGroup units, Children children);

    BehaviourResult update() override;
    void on_end() override;
    void units_added(const MyUnitGroup& added) override;
    BehaviourResult child_succeeded(IBehaviour* child) override;
    BehaviourResult child_failed(IBehaviour* child) override;

    int current = 0; // index of the child being run
};

} // namespace vorn
