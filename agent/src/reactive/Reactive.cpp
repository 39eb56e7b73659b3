/*
 * Runs the lowest layer once a frame. It applies the hub's messages to the behaviour tree, ticks
 * the tree, forwards the tree's outbox up and draws the tree. Spawn requests go through
 * handle_spawn and run_spawn, so a refused spawn reports a Failure upward before its exception
 * continues.
 */
#include "reactive/Reactive.h"

#include <BWAPI/Game.h>

#include "messages/BehaviourStatusMessage.h"
#include "messages/GiveUnitsMessage.h"
#include "messages/MessageHub.h"
#include "messages/WithdrawUnitsMessage.h"
#include "pluginlib/Log.h"

namespace vorn {

namespace {
constexpr int tree_x = 440;
constexpr int tree_y = 25;
const char* const unknown_message_warning = "WARN: Reactive: Unknown message id";
} // namespace

Reactive::Reactive(MessageHub* hub) : hub(hub) {}

void Reactive::update() {
    handle_messages();
    // Ticking after the messages lets a behaviour spawned in this update run at once. Its first
    // reports then go up in the same update.
    root.tick();
    send_messages_up();
    root.draw_tree(tree_x, tree_y, 0);
}

void Reactive::handle_messages() {
    while (hub->pending(this) > 0) {
        handle_message(hub->receive(this));
    }
}

void Reactive::handle_message(const Message& message) {
    if (message.id == WithdrawUnits) {
        root.remove_units(WithdrawUnitsMessage::from_message(message).units);
    } else if (message.id == SpawnBehaviour) {
        handle_spawn(message);
    } else if (message.id == GiveUnits) {
        const GiveUnitsMessage give = GiveUnitsMessage::from_message(message);
        root.give_units(give.behaviour_id, give.units);
    } else {
        log_info("%s", unknown_message_warning);
        BWAPI::Broodwar->printf("%s", unknown_message_warning);
    }
}

void Reactive::run_spawn(int reported_id, const std::function<void()>& spawn) {
    try {
        spawn();
    } catch (...) {
        report_refused(reported_id);
        // The exception is rethrown after the report, so update stops here as well.
        throw;
    }
}

void Reactive::report_refused(int id) {
    // A request with id -1 is never reported.
    if (id == -1) {
        return;
    }
    hub->send_up(this, BehaviourStatusMessage::failure(id).to_message());
}

void Reactive::attach(std::unique_ptr<IBehaviour> behaviour, int id) {
    behaviour->id = id;
    // A throwing start destroys the behaviour here, with what it holds.
    behaviour->on_start();
    // The child is appended only after on_start returns, so a throwing start never leaves a
    // half-started behaviour in the tree.
    root.children.push_back(std::move(behaviour));
}

void Reactive::send_messages_up() {
    // Every queued message is sent, oldest first, via pop_message.
    while (!root.outbox.empty()) {
        hub->send_up(this, root.pop_message());
    }
}

} // namespace vorn
