#pragma once
#include "behaviours/IBehaviour.h"

namespace vorn {

// The root of the reactive layer's tree. It ticks every top-level behaviour each frame,
// reports each one that ends (BehaviourStatus with its id, unless the id is -1), moves the
// finished one's pending messages up and destroys it in the same update.
struct RootBehaviour : IBehaviour {
    RootBehaviour();
    ~RootBehaviour() override;

    // A child whose tick throws counts as failed: it is reported and removed with the
    // children that had finished before it, then the exception goes on.
    BehaviourResult update() override;
    BehaviourResult child_succeeded(IBehaviour* child) override;
    BehaviourResult child_failed(IBehaviour* child) override;

    // Takes the child out of the tree after moving its outbox up, and destroys it.
    void remove_child(IBehaviour* child);
    // The oldest message of the outbox, taken out; throws std::out_of_range when it is empty.
    Message pop_message();
    // Hands the units to the direct child with that id; nothing when there is none.
    void give_units(int id, const MyUnitGroup& units);

    std::vector<IBehaviour*> finished; // children that ended during the current update; not owned

private:
    void report(IBehaviour* child, BehaviourState state);
    void remove_finished();
};

} // namespace vorn
