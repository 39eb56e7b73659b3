/*
 * Implements the harvest behaviour. gather_order gives a worker the field at next_patch and moves
 * that index on round the field list; on_start, units_added, resume and the early frames of update
 * all give their orders through it. evacuate stores a refuge position and moves the workers there.
 * While the refuge is set, workers added later are sent there too, and update stops repeating
 * gather orders. resume clears the refuge and orders gathering again. Every gather path first
 * checks for an empty field list, because the round robin divides by the list size.
 */
#include "behaviours/HarvestBehaviour.h"

#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

#include "pluginlib/Log.h"

namespace vorn {

namespace {
// New workers need a few frames before their first order sticks; until then it is repeated.
constexpr int reissue_window = 42;
const char* const no_minerals_error = "Some error in harvest behaviour, mineral batch is empty";
} // namespace

HarvestBehaviour::HarvestBehaviour(MyUnitGroup workers, MyUnitGroup minerals)
    : IBehaviour(std::move(workers), {}), minerals(std::move(minerals)) {
    class_name = "HarvestBehaviour";
}

HarvestBehaviour::~HarvestBehaviour() = default;

void HarvestBehaviour::gather_order(BWAPI::Unit* worker) {
    BWAPI::Unit* field = minerals.at(next_patch);
    worker->gather(field);
    // The index wraps past the end, so with 3 fields the orders go to 0, 1, 2, 0, and so on. Each
    // call moves the index on, so a worker ordered every frame during the repeat window gets a
    // different field each frame.
    next_patch = (next_patch + 1) % minerals.size();
}

void HarvestBehaviour::on_start() {
    if (minerals.size() == 0) {
        log_info("%s", no_minerals_error);
        return;
    }
    log_info("harvest onstart");
    // start_frame and reissue_frames stay 0 when the list is empty, so update's repeat condition
    // (frame < 0) never holds.
    start_frame = BWAPI::Broodwar->getFrameCount();
    reissue_frames = reissue_window;
    units.remove_dead();
    for (BWAPI::Unit* worker : units.units) {
        log_info("harvest trying nextpatch");
        log_info("nextpatch finished");
        gather_order(worker);
    }
}

void HarvestBehaviour::units_added(const MyUnitGroup& added) {
    // With nothing to gather from the behaviour ends at its next update; the new workers
    // get no order rather than an out-of-range field.
    if (minerals.size() == 0) {
        log_info("%s", no_minerals_error);
        return;
    }
    MyUnitGroup living = added;
    living.remove_dead();
    for (BWAPI::Unit* worker : living.units) {
        if (evacuated()) {
            worker->move(refuge);
        } else {
            gather_order(worker);
        }
    }
}

void HarvestBehaviour::evacuate(BWAPI::Position to) {
    refuge = to;
    units.remove_dead();
    for (BWAPI::Unit* worker : units.units) {
        worker->move(refuge);
    }
}

void HarvestBehaviour::resume() {
    refuge = BWAPI::Positions::None;
    if (minerals.size() == 0) {
        return;
    }
    units.remove_dead();
    for (BWAPI::Unit* worker : units.units) {
        gather_order(worker);
    }
}

BWAPI::Position HarvestBehaviour::site() const {
    if (minerals.size() == 0) {
        return BWAPI::Positions::None;
    }
    int x = 0;
    int y = 0;
    for (const BWAPI::Unit* field : minerals.units) {
        x += field->getPosition().x();
        y += field->getPosition().y();
    }
    // Integer division truncates, so fields at x 100 and 103 give 101.
    const int count = static_cast<int>(minerals.size());
    return BWAPI::Position(x / count, y / count);
}

BehaviourResult HarvestBehaviour::update() {
    if (minerals.size() == 0) {
        log_info("SUCCESS: Harvestbehaviour has no minerals, report finished");
        return result_of(Success);
    }
    // Before on_start both frame fields are 0, so no repeats happen. Units are not pruned here
    // because tick's pre_tick has already done it.
    if (!evacuated() && BWAPI::Broodwar->getFrameCount() < start_frame + reissue_frames) {
        for (BWAPI::Unit* worker : units.units) {
            gather_order(worker);
        }
    }
    return result_of(Running);
}

} // namespace vorn
