/*
 * Keeps one player's workers busy. update drops dead workers and lost fields from its records,
 * fills each refinery near a Nexus up to three gas workers, then sends idle non-builders to the
 * least-loaded field. gas_workers_ is handed to Builder and Expansion as their reserved workers,
 * so builders are not taken from gas. train_workers queues one Probe at each idle Nexus until a
 * target count is reached.
 */
#include "Economy.h"

#include <algorithm>
#include <limits>

namespace opponent::detail {

namespace {

constexpr int workers_per_refinery = 3;
constexpr int workers_per_field = 2;
// Fields and refineries farther than this from a completed Nexus are not worked.
constexpr int base_radius = 400;

// True when the unit is within 400 pixels of any Nexus in the snapshot.
bool near_a_nexus(const BWAPI::Unit* unit, const Snapshot& snapshot) {
    for (BWAPI::Unit* nexus : snapshot.nexuses) {
        if (unit->getDistance(nexus->getPosition()) <= base_radius) {
            return true;
        }
    }
    return false;
}

} // namespace

Economy::Economy(sim::SimGame& game, BWAPI::Player& player, int min_workers, int max_workers)
    : game_(game), player_(player), min_workers_(min_workers), max_workers_(max_workers) {}

void Economy::update(Snapshot& snapshot, const Builder& builder) {
    forget_the_dead(snapshot);
    staff_refineries(snapshot, builder);
    send_idle_to_minerals(snapshot, builder);
}

void Economy::forget_the_dead(const Snapshot& snapshot) {
    // Living workers are exactly those in this snapshot.
    std::set<int> living;
    for (BWAPI::Unit* worker : snapshot.workers) {
        living.insert(worker->getID());
    }
    for (auto it = gas_workers_.begin(); it != gas_workers_.end();) {
        // erase returns the next iterator, so the loop advances only when nothing is removed.
        it = living.count(*it) ? std::next(it) : gas_workers_.erase(it);
    }
    for (auto it = miners_.begin(); it != miners_.end();) {
        BWAPI::Unit* field = game_.getUnit(it->second);
        // A field that cannot be looked up, or has no hit points, ends the assignment. The worker
        // is given a new field once it goes idle.
        bool field_gone = !field || field->getHitPoints() < 1;
        it = living.count(it->first) && !field_gone ? std::next(it) : miners_.erase(it);
    }
}

void Economy::staff_refineries(const Snapshot& snapshot, const Builder& builder) {
    for (BWAPI::Unit* refinery : snapshot.buildings) {
        if (!refinery->getType().isRefinery() || !near_a_nexus(refinery, snapshot)) {
            continue;
        }
        int staffed = 0;
        for (int id : gas_workers_) {
            BWAPI::Unit* worker = game_.getUnit(id);
            // Only gas workers whose current order target is this refinery count, so one targeting
            // something else leaves room for another.
            staffed += worker && worker->getOrderTarget() == refinery ? 1 : 0;
        }
        for (BWAPI::Unit* worker : snapshot.workers) {
            if (staffed >= workers_per_refinery) {
                break;
            }
            if (gas_workers_.count(worker->getID()) || builder.is_builder(worker) ||
                worker->isCarryingMinerals()) {
                continue;
            }
            if (worker->gather(refinery)) {
                // A new gas worker leaves the mining record.
                gas_workers_.insert(worker->getID());
                miners_.erase(worker->getID());
                ++staffed;
            }
        }
    }
}

void Economy::send_idle_to_minerals(const Snapshot& snapshot, const Builder& builder) {
    for (BWAPI::Unit* worker : snapshot.workers) {
        if (!worker->isIdle() || builder.is_builder(worker)) {
            continue;
        }
        // An idle worker loses its gas or mining record before it is reassigned.
        gas_workers_.erase(worker->getID());
        miners_.erase(worker->getID());
        BWAPI::Unit* field = field_for(worker, snapshot);
        if (field && worker->gather(field)) {
            // Recorded only when the gather order is accepted.
            miners_[worker->getID()] = field->getID();
        }
    }
}

BWAPI::Unit* Economy::field_for(const BWAPI::Unit* worker, const Snapshot& snapshot) const {
    std::map<int, int> load;
    // Miners per field, rebuilt on each call. Fields with no miners read as 0.
    for (const auto& entry : miners_) {
        ++load[entry.second];
    }
    BWAPI::Unit* best = nullptr;
    long best_score = std::numeric_limits<long>::max();
    for (BWAPI::Unit* unit : game_.getAllUnits()) {
        if (!unit->getType().isMineralField() || unit->getHitPoints() < 1 || !near_a_nexus(unit, snapshot)) {
            continue;
        }
        // Fewest miners first, then the nearest.
        long score = load[unit->getID()] * 100000L + worker->getDistance(unit->getPosition());
        if (score < best_score) {
            best = unit;
            best_score = score;
        }
    }
    return best;
}

int Economy::worker_target(const Snapshot& snapshot) const {
    int wanted = 0;
    for (BWAPI::Unit* unit : game_.getStaticMinerals()) {
        // Two per live starting mineral field near a Nexus plus three per refinery near one. Eight
        // fields and one refinery give 19, which is then clamped to the plan's bounds.
        wanted += unit->getHitPoints() > 0 && near_a_nexus(unit, snapshot) ? workers_per_field : 0;
    }
    for (BWAPI::Unit* refinery : snapshot.buildings) {
        wanted +=
            refinery->getType().isRefinery() && near_a_nexus(refinery, snapshot) ? workers_per_refinery : 0;
    }
    return std::clamp(wanted, min_workers_, max_workers_);
}

void Economy::train_workers(Snapshot& snapshot) {
    BWAPI::UnitType probe = BWAPI::UnitTypes::Protoss_Probe;
    // Passive plans have equal bounds, so the target is fixed and is not computed.
    int target = min_workers_ < max_workers_ ? worker_target(snapshot) : min_workers_;
    for (BWAPI::Unit* nexus : snapshot.nexuses) {
        // The count is raised after each Probe, so the next Nexus sees it and training stops at
        // the target.
        if (snapshot.count_of(probe) >= target || !snapshot.can_afford(probe)) {
            return;
        }
        if (!nexus->getTrainingQueue().empty()) {
            continue;
        }
        if (nexus->train(probe)) {
            snapshot.spend(probe);
            ++snapshot.count[probe];
        }
    }
}

} // namespace opponent::detail
