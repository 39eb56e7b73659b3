#pragma once
// Building: a worker walks to its site and places the building when it gets there (paid then);
// the building grows to completion over its build time.
namespace sim::detail {

class SimUnit;
class World;

class Construction {
public:
    explicit Construction(World& world);

    // A worker's frame under a build order.
    void update_build_order(SimUnit& worker);
    // An incomplete unit's frame (buildings grow their hit points and shields with the work).
    void update_construction(SimUnit& unit);

private:
    World& world_;
};

} // namespace sim::detail
