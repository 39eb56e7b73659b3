/*
 * Keeps the own buildings in two groups, moving finished ones from incomplete to completed on each
 * update. It picks from the completed group the one living building whose training queue or
 * current upgrade ends soonest.
 */
#include "executive/BuildingPool.h"

#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

namespace vorn {

namespace {

// The first unit with the least key, alone; empty for an empty group.
template <class Key>
MyUnitGroup first_least(const MyUnitGroup& candidates, Key key) {
    BWAPI::Unit* best = nullptr;
    int best_key = 0;
    for (BWAPI::Unit* unit : candidates.units) {
        const int value = key(unit);
        // Strict less-than keeps the first of equal keys, so keys 30, 10, 10 pick the second unit.
        // The first unit is taken whatever its key.
        if (!best || value < best_key) {
            best = unit;
            best_key = value;
        }
    }
    return best ? MyUnitGroup(best) : MyUnitGroup();
}

} // namespace

void BuildingPool::add_building(BWAPI::Unit* unit) {
    if (unit->getPlayer() != BWAPI::Broodwar->self() || !unit->getType().isBuilding()) {
        return;
    }
    (unit->isCompleted() ? completed : incomplete).add(unit);
}

void BuildingPool::update() {
    const MyUnitGroup done = incomplete.not_being_constructed();
    completed.add_all(done);
    incomplete.remove_all(done);
}

MyUnitGroup BuildingPool::choose_producer(BWAPI::UnitType type) const {
    MyUnitGroup candidates = completed.builders_of(type);
    candidates.remove_dead();
    return first_least(candidates, [](const BWAPI::Unit* unit) { return queued_train_time(unit); });
}

MyUnitGroup BuildingPool::choose_upgrader(BWAPI::UpgradeType upgrade) const {
    // Under BWAPI a building that is not upgrading has 0 frames left, so it wins over any busy
    // one.
    MyUnitGroup candidates = completed.upgraders_of(upgrade).not_being_constructed();
    candidates.remove_dead();
    return first_least(candidates, [](const BWAPI::Unit* unit) { return unit->getRemainingUpgradeTime(); });
}

int queued_train_time(const BWAPI::Unit* unit) {
    // With 100 frames left on the unit in training and two queued entries of 600 each, the result
    // is 100 + 600 + 600 = 1300.
    int frames = unit->getRemainingTrainTime();
    for (BWAPI::UnitType entry : unit->getTrainingQueue()) {
        frames += entry.buildTime();
    }
    return frames;
}

} // namespace vorn
