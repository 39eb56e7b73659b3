/*
 * Counts the player's living units by type and sorts its completed ones into depots, workers,
 * buildings and fighters; the turn's planning then spends from this copy of its money and supply.
 */
#include "Snapshot.h"

namespace opponent::detail {

// A type that was never counted reads as 0, and find is used so that a lookup never inserts into
// the map.
int Snapshot::count_of(BWAPI::UnitType type) const {
    auto found = count.find(type);
    return found == count.end() ? 0 : found->second;
}

int Snapshot::completed_of(BWAPI::UnitType type) const {
    auto found = completed.find(type);
    return found == completed.end() ? 0 : found->second;
}

bool Snapshot::can_afford(BWAPI::UnitType type) const {
    return minerals >= type.mineralPrice() && gas >= type.gasPrice() && supply_free >= type.supplyRequired();
}

void Snapshot::spend(BWAPI::UnitType type) {
    minerals -= type.mineralPrice();
    gas -= type.gasPrice();
    supply_free -= type.supplyRequired();
}

Snapshot take_snapshot(const BWAPI::Player& player) {
    Snapshot snapshot;
    snapshot.minerals = player.minerals();
    snapshot.gas = player.gas();
    snapshot.supply_free = player.supplyTotal() - player.supplyUsed();
    for (BWAPI::Unit* unit : player.getUnits()) {
        // Units with no hit points left are kept out of every count and list.
        if (unit->getHitPoints() < 1) {
            continue;
        }
        BWAPI::UnitType type = unit->getType();
        ++snapshot.count[type];
        if (!unit->isCompleted()) {
            continue;
        }
        ++snapshot.completed[type];
        // A depot is also a building, so it goes into both nexuses and buildings.
        if (type.isResourceDepot()) {
            snapshot.nexuses.push_back(unit);
        }
        if (type.isBuilding()) {
            snapshot.buildings.push_back(unit);
        } else if (type.isWorker()) {
            snapshot.workers.push_back(unit);
        } else if (type.canAttack()) {
            snapshot.army.push_back(unit);
        }
    }
    return snapshot;
}

} // namespace opponent::detail
