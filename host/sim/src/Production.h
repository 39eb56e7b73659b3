#pragma once
// Training and research: the unit at the head of a producer's queue is made at the start of
// its training, incomplete and inside, and comes out when complete; an upgrade's level goes up
// at the end of its research.
namespace sim::detail {

class SimUnit;
class World;

class Production {
public:
    explicit Production(World& world);

    // A producer's frame with a queue (an egg's included).
    void update_production(SimUnit& producer);
    // A building's frame while it researches.
    void update_research(SimUnit& building);

private:
    World& world_;
};

} // namespace sim::detail
