#pragma once
#include "behaviours/IBehaviour.h"

namespace vorn {

// Makes two high templars merge into an archon: the first is ordered to warp with the
// second, and the order is renewed every 51 updates while it walks. Succeeds as soon as the
// first templar stands still; fails when a templar died before they merged.
struct ArchonBehaviour : IBehaviour {
    // Throws std::runtime_error for fewer than two units.
    explicit ArchonBehaviour(const MyUnitGroup& units);

    BehaviourResult update() override;
    void on_start() override;

    int frames_since_warp = 0;

private:
    // Whether both templars are still there to merge (or have merged already).
    bool pair_broken() const;
    void warp();
};

} // namespace vorn
