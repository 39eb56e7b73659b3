#include "executive/Executive.h"

#include <algorithm>
#include <climits>

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Unit.h>

#include "executive/PlanCost.h"
#include "messages/MessageHub.h"
#include "messages/WithdrawUnitsMessage.h"
#include "pluginlib/Log.h"
#include "world/WorldState.h"

namespace vorn {

namespace {

// The key's first line: three lines above the bottom of the 640x480 screen.
constexpr int key_top = 452;

} // namespace

Executive::Executive(MessageHub* hub) : hub(hub), resources(this, hub), units(&resources) {}

void Executive::init() {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    if (!self) {
        log_info("WARNING: Executive has no own player; nobody will harvest");
        return;
    }
    // The units already on the map come in through unit_created; only the site opens here.
    resources.add_resources(BWAPI::Position(self->getStartLocation()));
}

void Executive::update() {
    WorldState::instance().update_income();
    WorldState::instance().observe_enemy();
    handle_message();
    units.update();
    resources.prune_dead();
    units.idle.add_all(resources.release_lost_gas_sites());
    buildings.update();
    draw_plan();
    units.draw();
    merge_archons();
    dispatch_next_item();
    draw_income();
    draw_key();
}

void Executive::unit_created(BWAPI::Unit* unit) {
    if (is_own_unit(unit)) {
        (unit->isCompleted() ? units.idle : units.incomplete).add(unit);
    }
    buildings.add_building(unit);
}

bool Executive::is_own_unit(BWAPI::Unit* unit) {
    return unit->getPlayer() == BWAPI::Broodwar->self() && !unit->getType().isBuilding() &&
           !unit->isHallucination();
}

void Executive::draw_plan() const {
    const int frame = BWAPI::Broodwar->getFrameCount();
    const auto& items = executor.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const PlanItem& item = items[i];
        const PlanCost cost = total_cost(items.begin(), items.begin() + static_cast<long>(i) + 1);
        // wait_until comes from a case as stored: the difference must not overflow.
        const long long due = static_cast<long long>(item.wait_until) - frame;
        const int until_due = static_cast<int>(
            std::clamp(due, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
        BWAPI::Broodwar->drawTextScreen(5, 5 + 8 * static_cast<int>(i), "%d: %s [%d] [%d] [%d, %d, %d]",
                                        static_cast<int>(i), PlanItem::kind_name(item).c_str(),
                                        item.waits_for, until_due, cost.minerals, cost.gas, cost.supply);
    }
}

void Executive::draw_income() {
    const IncomeHistory& income = WorldState::instance().income();
    BWAPI::Broodwar->drawTextScreen(450, 15, "%.2f, %.2f",
                                    static_cast<double>(IncomeHistory::rate(income.mineral_gains)),
                                    static_cast<double>(IncomeHistory::rate(income.gas_gains)));
}

void Executive::draw_key() {
    // The other lines are bare numbers; a person reading a picture of the screen needs their names.
    static const char* const key[] = {
        "top left, the plan: item: kind [item it waits for] [frames until due] [minerals, gas, supply to it]",
        "left, the units: X: idle units; then ID: units that behaviour ID holds",
        "top right: income a frame (minerals, gas); below it the behaviour tree, each line name: ID",
    };
    int y = key_top;
    for (const char* line : key) {
        BWAPI::Broodwar->drawTextScreen(15, y, "%s", line);
        y += 8;
    }
}

void Executive::send_down(const Message& message) {
    hub->send_down(this, message);
}

void Executive::withdraw(const MyUnitGroup& group) {
    send_down(WithdrawUnitsMessage{group}.to_message());
}

void Executive::return_to_idle(const MyUnitGroup& group) {
    for (BWAPI::Unit* unit : group.units) {
        // A builder handed back when its building appeared is harvesting again by the time its
        // behaviour ends; counting it idle once more would send it to a second site.
        const bool harvesting =
            std::any_of(resources.sites.begin(), resources.sites.end(),
                        [&](const ResourceSite& site) { return site.harvesters.contains(unit); });
        if (!harvesting) {
            units.idle.add(unit);
        }
    }
}

} // namespace vorn
