/*
 * Moves the pool's units from incomplete to idle as they complete, hands each completed combat
 * unit out once through new_combat, and sends idle workers to mineral sites through
 * ResourceManager.
 */
#include "executive/UnitPool.h"

#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

#include "executive/ResourceManager.h"

namespace vorn {

void UnitPool::update() {
    const MyUnitGroup done = incomplete.completed();
    incomplete.remove_all(done);
    idle.add_all(done);
    new_combat.add_all(done.combat_units());

    // All idle workers leave idle and only those no site accepts return; a worker without hit
    // points is dropped entirely.
    const MyUnitGroup workers = idle.workers();
    idle.remove_all(workers);
    for (BWAPI::Unit* worker : workers.units) {
        if (worker->getHitPoints() < 1) {
            continue;
        }
        if (!resources || !resources->assign_worker(worker)) {
            idle.add(worker);
        }
    }
}

MyUnitGroup UnitPool::take_worker() {
    MyUnitGroup idle_workers = idle.workers();
    // Dead workers are removed from the copy only; idle keeps them.
    idle_workers.remove_dead();
    if (idle_workers.size() > 0) {
        return MyUnitGroup(idle_workers.at(0));
    }
    return resources ? resources->take_worker() : MyUnitGroup();
}

MyUnitGroup UnitPool::take_new_combat_units() {
    // The group is returned and emptied, so each combat unit is handed out once.
    MyUnitGroup taken = new_combat;
    new_combat = MyUnitGroup();
    return taken;
}

void UnitPool::draw() const {
    BWAPI::Broodwar->drawTextScreen(15, 220, "X: %d", static_cast<int>(idle.size()));
    int line = 0;
    for (const auto& [id, units] : assigned) {
        // One text line per behaviour, 8 pixels below the one before.
        BWAPI::Broodwar->drawTextScreen(15, 228 + 8 * line, "%d: %d", id, static_cast<int>(units.size()));
        ++line;
    }
}

} // namespace vorn
