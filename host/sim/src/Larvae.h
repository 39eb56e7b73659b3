#pragma once
// Zerg larvae and eggs: every completed hall makes a larva every while it has fewer than three;
// an order for a larva-born type turns the hall's oldest larva into an egg, which hatches at
// the end of the type's build time.
#include <BWAPI/UnitType.h>

namespace sim::detail {

class SimUnit;
class World;

// Zerglings and Scourge hatch in pairs from one egg.
int hatch_count(BWAPI::UnitType type);
// Types that hatch from larvae.
bool is_larva_born(BWAPI::UnitType type);

class Larvae {
public:
    explicit Larvae(World& world);

    // The hall makes its larvae from now on, starting with `larvae` of them.
    void start_larvae(SimUnit& hall, int larvae);
    // A hall's frame while it makes larvae.
    void update_larvae(SimUnit& hall);
    // The larva no longer counts for its hall (it died or became an egg).
    void leave_hall(SimUnit& larva);
    // A dead hall's larvae die with it.
    void hall_lost(SimUnit& hall);
    // The larva an order to the producer (a larva, or a hall with larvae) would use.
    SimUnit* larva_of(const SimUnit& producer) const;
    // The larva becomes an egg that holds the paid order until it hatches.
    void start_egg(SimUnit& larva, BWAPI::UnitType type);
    // An egg's frame.
    void update_egg(SimUnit& egg);

private:
    void spawn_larva(SimUnit& hall);

    World& world_;
};

} // namespace sim::detail
