#pragma once
// Construction for the computer player: finds a site near its base, sends a worker, and follows
// each order until the building stands or the order has failed.
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <sim/SimGame.h>

#include "Snapshot.h"

namespace opponent::detail {

class Builder {
public:
    Builder(sim::SimGame& game, BWAPI::Player& player);

    // Retires orders whose building has appeared or whose worker gave up or died; takes the price
    // of the orders still on their way out of what the snapshot may spend.
    void update(Snapshot& snapshot);

    // Orders a worker to build the type at a free site; false when no site or worker was found
    // or the order was refused.
    bool start(BWAPI::UnitType type, Snapshot& snapshot, const std::set<int>& reserved_workers);
    // Orders the nearest free worker to build the type at the given site (a new base's Nexus).
    bool start_at(BWAPI::UnitType type, BWAPI::TilePosition site, Snapshot& snapshot,
                  const std::set<int>& reserved_workers);

    // Buildings ordered but not yet standing.
    int pending(BWAPI::UnitType type) const;
    bool is_builder(const BWAPI::Unit* worker) const;

private:
    bool order(BWAPI::UnitType type, BWAPI::TilePosition site, Snapshot& snapshot,
               const std::set<int>& reserved_workers);
    struct Order {
        BWAPI::UnitType type;
        BWAPI::TilePosition site;
        BWAPI::Unit* worker;
        int frame;
    };

    bool building_stands(const Order& order) const;
    std::optional<BWAPI::TilePosition> find_site(BWAPI::UnitType type, const BWAPI::Unit* worker,
                                                 const Snapshot& snapshot) const;
    std::optional<BWAPI::TilePosition> geyser_site(const BWAPI::Unit* worker, const Snapshot& snapshot) const;
    bool keeps_clear(BWAPI::UnitType type, BWAPI::TilePosition site, BWAPI::Position base) const;
    BWAPI::Unit* choose_worker(BWAPI::Position site, const Snapshot& snapshot,
                               const std::set<int>& reserved_workers) const;

    sim::SimGame& game_;
    BWAPI::Player& player_;
    std::vector<Order> orders_;
    std::set<std::pair<int, BWAPI::TilePosition>> failed_sites_; // (type id, site)
};

} // namespace opponent::detail
