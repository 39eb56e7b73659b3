#pragma once
#include "behaviours/IBehaviour.h"

namespace vorn {

// Keeps workers gathering from a group of mineral fields (or an assimilator), handing the
// fields out in round robin. During the first 42 frames after the start it repeats the
// orders every frame; afterwards each worker keeps its last order. It runs for the whole
// game and ends (with Success) only when it was given nothing to gather from.
struct HarvestBehaviour : IBehaviour {
    HarvestBehaviour(MyUnitGroup workers, MyUnitGroup minerals);
    ~HarvestBehaviour() override;

    BehaviourResult update() override;
    void on_start() override;
    void units_added(const MyUnitGroup& added) override;

    MyUnitGroup minerals;        // fixed at construction, never pruned
    unsigned int next_patch = 0; // the field the next gather order uses
    int start_frame = 0;
    int reissue_frames = 0; // frames after the start during which the orders are repeated

private:
    void gather_order(BWAPI::Unit* worker);
};

} // namespace vorn
