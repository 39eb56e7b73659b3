#pragma once
#include <BWAPI/Position.h>

#include "behaviours/IBehaviour.h"

namespace vorn {

// Keeps workers gathering from a group of mineral fields (or an assimilator), handing the
// fields out in round robin. During the first 42 frames after the start it repeats the
// orders every frame; afterwards each worker keeps its last order. It runs for the whole
// game and ends (with Success) only when it was given nothing to gather from. A site that
// cannot be held sends its workers away (evacuate) until the reactive layer's defence calls
// them back (resume).
struct HarvestBehaviour : IBehaviour {
    HarvestBehaviour(MyUnitGroup workers, MyUnitGroup minerals);
    ~HarvestBehaviour() override;

    BehaviourResult update() override;
    void on_start() override;
    void units_added(const MyUnitGroup& added) override;

    // The workers stop gathering and move to the refuge; workers given later follow them.
    void evacuate(BWAPI::Position refuge);
    // Back to gathering, each worker to its next field.
    void resume();
    bool evacuated() const { return refuge != BWAPI::Positions::None; }
    // The centre of the fields (or of the assimilator); Positions::None with nothing to gather.
    BWAPI::Position site() const;

    MyUnitGroup minerals;        // fixed at construction, never pruned
    unsigned int next_patch = 0; // the field the next gather order uses
    int start_frame = 0;
    int reissue_frames = 0; // frames after the start during which the orders are repeated

private:
    void gather_order(BWAPI::Unit* worker);

    BWAPI::Position refuge = BWAPI::Positions::None; // where the workers wait while evacuated
};

} // namespace vorn
