#pragma once
// What the acting player may see: its own and neutral units, and enemy units within the sight
// range of one of its units (centre to centre); everything with complete map information, in
// a replay or without a viewer.
#include <cstdint>
#include <vector>

#include <BWAPI/Sets.h>

namespace sim::detail {

class SimPlayer;
class SimUnit;
class World;

class Vision {
public:
    explicit Vision(const World& world);

    bool accessible(const SimUnit& unit) const;
    // The living units the viewer may see, by id (Game::getAllUnits). Kept per viewer and
    // brought up to date when asked after a change: only units that appeared, died or came
    // into or out of sight are inserted or erased.
    const BWAPI::UnitSet& accessible_units() const;
    // Units appeared, died, moved or changed owner: what each viewer sees is worked out anew.
    void invalidate() { ++generation_; }

private:
    const World& world_;
    // Per unit id, 0 unknown, 1 hidden, 2 accessible, for (generation, viewer).
    std::uint64_t generation_ = 1;
    mutable std::uint64_t cached_generation_ = 0;
    mutable const SimPlayer* cached_viewer_ = nullptr;
    mutable std::vector<std::uint8_t> seen_;

    // accessible_units per viewer (by player id; the last for no viewer), with what it was
    // brought up to date for.
    struct AccessibleUnits {
        std::uint64_t generation = 0;
        bool complete_map_information = false;
        BWAPI::UnitSet units;
    };
    mutable std::vector<AccessibleUnits> by_viewer_;
};

} // namespace sim::detail
