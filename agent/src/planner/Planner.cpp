/*
 * Keeps the planner layer's single plan. update first drains the hub's messages for this layer.
 * When no plan is held, it generates one, stores it and sends a copy down as a NewPlanMessage. A
 * message that parses as a PlanFinishedMessage clears the plan, so the next plan is made in the
 * same update.
 */
#include "planner/Planner.h"

#include <typeinfo>
#include <utility>

#include <BWAPI/Game.h>

#include "messages/MessageHub.h"
#include "messages/NewPlanMessage.h"
#include "messages/PlanFinishedMessage.h"
#include "pluginlib/Log.h"

namespace vorn {

namespace {
const char* const no_marker = "Illegal";
}

Planner::Planner(const std::string& case_base_file, MessageHub* hub, TestRunner* runner)
    : hub(hub), generator(case_base_file, runner) {}

Planner::Planner(CaseBase cases, MessageHub* hub, TestRunner* runner)
    : hub(hub), generator(std::move(cases), runner) {}

void Planner::update() {
    handle_messages();
    if (!plans.empty()) {
        return;
    }
    log_info("creating new plan");
    BWAPI::Broodwar->printf("Started plannerloop, no items in plan");
    // The plan is stored only after generate returns, so a throw leaves plans empty and the next
    // update tries again.
    plans.push_back(generator.generate());
    hub->send_down(this, NewPlanMessage{plans.front()}.to_message());
    log_info("created new plan");
}

void Planner::handle_messages() {
    while (hub->pending(this) > 0) {
        log_info("planner has new message");
        Message message = hub->receive(this);
        // The marker keeps "Illegal" when parsing throws std::bad_cast, so a message of another
        // kind leaves the plan in place. A finished message whose marker is "Illegal" does too.
        // Exceptions of any other type leave update.
        std::string marker = no_marker;
        try {
            marker = PlanFinishedMessage::from_message(message).marker;
        } catch (const std::bad_cast&) {
            BWAPI::Broodwar->printf("Exception in planning layer when collecting message");
        }
        if (marker != no_marker) {
            plans.clear();
        }
        log_info("planner handled a message");
    }
}

} // namespace vorn
