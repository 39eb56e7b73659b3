#pragma once
#include <BWAPI/Position.h>

#include "behaviours/IBehaviour.h"

namespace vorn {

// Takes a new base: its one child, a Sequence, moves the units to the site and then builds a
// Protoss Nexus there. It succeeds or fails with that Sequence.
struct ExpandBehaviour : IBehaviour {
    ExpandBehaviour(const MyUnitGroup& units, BWAPI::TilePosition location);

    BehaviourResult update() override;
    void on_start() override;
    void on_end() override;

    BWAPI::TilePosition location;
};

} // namespace vorn
