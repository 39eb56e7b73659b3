#pragma once
// Mining: workers walk to their mineral field or refinery, mine it, and carry the cargo to the
// nearest completed own depot, again and again; empty fields die.
namespace sim::detail {

class SimUnit;
class World;

class Economy {
public:
    explicit Economy(World& world);

    // A worker's frame under a gather order.
    void update_gather(SimUnit& worker);
    // The worker lets go of the resource it holds (its field or refinery), if any.
    void release_resource(SimUnit& worker);

private:
    void go_to_resource(SimUnit& worker);
    void mine(SimUnit& worker);
    void return_cargo(SimUnit& worker);
    void resource_depleted(SimUnit& resource);

    World& world_;
};

} // namespace sim::detail
