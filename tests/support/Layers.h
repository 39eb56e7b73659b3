#pragma once
// The one stand-in for a layer of the agent in tests: it does what the test scripts and nothing
// else, and keeps what reached it.
#include <functional>
#include <vector>

#include <BWAPI/Unit.h>

#include "messages/ILayer.h"
#include "messages/Message.h"
#include "messages/MessageHub.h"

namespace testsupport {

class ScriptedLayer : public vorn::ILayer {
public:
    ScriptedLayer() = default;
    // A layer that takes its messages from the hub and sends what the test queues.
    explicit ScriptedLayer(vorn::MessageHub& hub) : hub_(&hub) {}

    void init() override {}
    // Takes the messages the hub holds for the layer, runs the script's steps in order, then
    // sends what is queued, up first.
    void update() override {
        take_messages();
        for (const auto& step : on_update) {
            step();
        }
        for (const vorn::Message& message : to_send_up) {
            hub_->send_up(this, message);
        }
        for (const vorn::Message& message : to_send_down) {
            hub_->send_down(this, message);
        }
        to_send_up.clear();
        to_send_down.clear();
    }
    void unit_created(BWAPI::Unit* unit) override {
        created.push_back(unit);
        if (on_unit_created) {
            on_unit_created();
        }
    }

    // Takes what the hub holds for the layer, oldest first: each message goes to on_message and
    // is kept in received. Returns the messages taken.
    std::vector<vorn::Message> take_messages() {
        std::vector<vorn::Message> taken;
        while (hub_ && hub_->pending(this) > 0) {
            taken.push_back(hub_->receive(this));
            if (on_message) {
                on_message(taken.back());
            }
        }
        received.insert(received.end(), taken.begin(), taken.end());
        return taken;
    }

    std::vector<std::function<void()>> on_update;
    std::function<void(const vorn::Message&)> on_message;
    std::function<void()> on_unit_created;
    std::vector<vorn::Message> to_send_up;
    std::vector<vorn::Message> to_send_down;
    std::vector<vorn::Message> received;
    std::vector<BWAPI::Unit*> created;

private:
    vorn::MessageHub* hub_ = nullptr;
};

} // namespace testsupport
