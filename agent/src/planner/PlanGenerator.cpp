/*
 * Turns the current game state into a plan. generate opens a timed selection on the runner and
 * lets select capture the state and pick a case. It then closes the selection with that case and
 * its score, logs both states and the plan, and early in the game puts a Scout item into the plan
 * it returns. select is the only step that can throw, and it cancels the runner's selection before
 * the error goes on, so every start is matched. The helpers below only build the Scout item and
 * write log lines.
 */
#include "planner/PlanGenerator.h"

#include <utility>

#include <BWAPI/Game.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include "experiment/TestRunner.h"
#include "pluginlib/Log.h"
#include "retrieval/CaseSelection.h"
#include "world/WorldState.h"

namespace vorn {

namespace {

// Every field is set here, and a new item is built for each insertion, so no two plans share one.
PlanItem scout_item() {
    PlanItem item;
    item.kind = PlanItem::SCOUT;
    item.scout.value = 0;
    item.attack.value = 3;
    item.defend.value = 3;
    item.expand.value = 3;
    item.id = -1;
    item.wait_until = 0;
    item.waits_for = -1;
    return item;
}

void log_research(const std::map<int, int>& research) {
    for (const auto& [id, level] : research) {
        log_info("For research %d, lvl %d", id, level);
    }
}

void log_units(const std::vector<Gamestate::Units>& units) {
    // The index is the entry's position in the vector, not a unit id.
    for (size_t i = 0; i < units.size(); ++i) {
        // The type's name after its id: a reader of the log should not need the type table.
        log_info("Unit at %d, count %d, type %d (%s)", static_cast<int>(i), units[i].count, units[i].type,
                 BWAPI::UnitType(units[i].type).getName().c_str());
    }
}

void log_plan_item(const PlanItem& item) {
    switch (item.kind) {
    case PlanItem::BUILD:
        log_info("Building: with id %d (%s)", item.build.type,
                 BWAPI::UnitType(item.build.type).getName().c_str());
        break;
    case PlanItem::TRAIN:
        log_info("Train: with id %d (%s)", item.train.type,
                 BWAPI::UnitType(item.train.type).getName().c_str());
        break;
    case PlanItem::UPGRADE:
        log_info("Upgrade: with id %d (%s)", item.upgrade.type,
                 BWAPI::UpgradeType(item.upgrade.type).getName().c_str());
        break;
    case PlanItem::ATTACK:
        log_info("Attack!");
        break;
    case PlanItem::DEFEND:
        log_info("DEFEND!");
        break;
    case PlanItem::EXPAND:
        log_info("EXPAND!");
        break;
    case PlanItem::SCOUT:
        log_info("SCOUT!");
        break;
    // A kind none of the cases covers still gets a line, so the log keeps one line per plan item.
    default:
        log_info("DUDE ERROR!!!");
        break;
    }
}

} // namespace

PlanGenerator::PlanGenerator(const std::string& case_base_file, TestRunner* runner)
    : cases(case_base_file), runner(runner) {}

PlanGenerator::PlanGenerator(CaseBase cases, TestRunner* runner) : cases(std::move(cases)), runner(runner) {}

std::vector<PlanItem> PlanGenerator::generate() {
    float score = -1.0f;
    runner->start_selection();
    Gamestate current;
    Case chosen = select(current, score);
    // Reached only when select returned; on a throw the selection was cancelled there instead.
    runner->end_selection(chosen, score);
    log_case(chosen, current);
    // Example: at frame 150 a plan of 7 items that does not end with Scout gets one at index 4 and
    // returns 8 items. From frame 200 on, no Scout is added. An empty plan gets the Scout as its
    // only item.
    if (BWAPI::Broodwar->getFrameCount() < scout_deadline_frame &&
        (chosen.plan.empty() || chosen.plan.back().kind != PlanItem::SCOUT)) {
        // chosen was returned by value, so the Scout goes into this copy and the case base's own
        // plan is untouched.
        add_scout(chosen.plan);
    }
    return chosen.plan;
}

Case PlanGenerator::select(Gamestate& current, float& score) {
    // A failed selection must not stay open: every later selection of the game would fail
    // with "Already selecting a case" instead of trying again.
    try {
        // The capture sits inside the try, so a failure while reading the world also cancels the
        // selection.
        current = WorldState::instance().current_gamestate();
        return select_case(cases, current, score);
    } catch (...) {
        runner->cancel_selection();
        throw;
    }
}

void PlanGenerator::add_scout(std::vector<PlanItem>& plan) {
    // Index 4 is the fifth place. With 5 items the Scout goes in before the old fifth. With
    // exactly 4 items the append also lands at index 4. Only a plan shorter than 4 gets it
    // earlier, as its last item.
    constexpr size_t fifth = 4;
    if (plan.size() > fifth) {
        plan.insert(plan.begin() + fifth, scout_item());
    } else {
        plan.push_back(scout_item());
    }
}

void PlanGenerator::log_case(const Case& chosen, const Gamestate& current) const {
    log_info("Logging for case with name %s", chosen.name.c_str());
    log_info("Printing our gamestate:");
    log_gamestate(current);
    log_info("Printing case gamestate");
    log_gamestate(chosen.state);
    log_info("Printing plan:");
    for (const PlanItem& item : chosen.plan) {
        log_plan_item(item);
    }
}

void PlanGenerator::log_gamestate(const Gamestate& state) const {
    log_info("For state!");
    log_info("frame: %d, mins: %d, gas: %d, minrate: %f, gasrate: %f, harvester: %d, eHarv: %d", state.frame,
             state.minerals, state.gas, state.mineral_rate, state.gas_rate, state.harvesters,
             state.enemy_harvesters);
    log_info("Research:");
    log_research(state.research);
    log_info("eResearch:");
    log_research(state.enemy_research);
    log_info("My units");
    log_units(state.units);
    log_info("e units");
    log_units(state.enemy_units);
    log_info("My buildings");
    log_units(state.buildings);
    log_info("e buildings");
    log_units(state.enemy_buildings);
    // Bases are logged by count only, own first, then the enemy's.
    log_info("Bases size: %d %d", static_cast<int>(state.bases.size()),
             static_cast<int>(state.enemy_bases.size()));
}

} // namespace vorn
