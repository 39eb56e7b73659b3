#pragma once
// Workers for the computer player: idle workers mine at the field with the fewest miners,
// completed Assimilators get three workers each, and idle Nexuses train Probes: two for each field
// in reach and three for each Assimilator, within the style's bounds.
#include <map>
#include <set>

#include <sim/SimGame.h>

#include "Builder.h"
#include "Snapshot.h"

namespace opponent::detail {

class Economy {
public:
    Economy(sim::SimGame& game, BWAPI::Player& player, int min_workers, int max_workers);

    void update(Snapshot& snapshot, const Builder& builder);
    void train_workers(Snapshot& snapshot);
    const std::set<int>& gas_workers() const { return gas_workers_; }

private:
    void forget_the_dead(const Snapshot& snapshot);
    void staff_refineries(const Snapshot& snapshot, const Builder& builder);
    void send_idle_to_minerals(const Snapshot& snapshot, const Builder& builder);
    BWAPI::Unit* field_for(const BWAPI::Unit* worker, const Snapshot& snapshot) const;
    int worker_target(const Snapshot& snapshot) const;

    sim::SimGame& game_;
    BWAPI::Player& player_;
    int min_workers_;
    int max_workers_;
    std::set<int> gas_workers_;
    std::map<int, int> miners_; // worker id -> mineral field id
};

} // namespace opponent::detail
