#pragma once
// The reactive layer in a small simulated game, below a stand-in for the executive on a hub:
// the behaviour tests' game (unit records, a fresh world state) with the layer run as the
// module runs it, once per frame after the game's step.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "messages/Message.h"
#include "messages/MessageHub.h"
#include "reactive/Reactive.h"
#include "support/BehaviourGame.h"
#include "support/Layers.h"
#include "support/LogLines.h"

namespace reactivetest {

class ReactiveGame {
public:
    explicit ReactiveGame(sim::Map map) : game(std::move(map)), executive(hub), reactive(&hub) {
        hub.add_layer(&executive);
        hub.add_layer(&reactive);
    }
    ReactiveGame(int width, int height) : ReactiveGame(testsupport::open_map(width, height)) {}

    void send(const vorn::Message& message) { hub.send_down(&executive, message); }

    // One frame: the game steps, then the layer updates; what it sent up is collected.
    void frame() {
        game.step();
        update();
    }
    // The layer's update alone; what it sent up is collected even when it throws.
    void update() {
        try {
            reactive.update();
        } catch (...) {
            collect();
            throw;
        }
        collect();
    }
    bool play_until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            frame();
        }
        return done();
    }

    // The status reported for the id, or "" while none came.
    std::string status_of(int id) const { return testsupport::behaviour_status(received, id); }
    int count_of(int message_id) const {
        int count = 0;
        for (const vorn::Message& m : received) {
            count += m.id == message_id ? 1 : 0;
        }
        return count;
    }

    vorn::IBehaviour::Children& top_level() { return reactive.tree().children; }

    // The texts drawn on the screen in the current frame, in drawing order, each as
    // "<x> <y> <text>".
    std::vector<std::string> screen_texts() {
        std::vector<std::string> texts;
        for (const sim::DrawCall& call : game.game().draw_calls()) {
            if (call.kind == sim::DrawCall::TextScreen) {
                texts.push_back(std::to_string(call.x1) + " " + std::to_string(call.y1) + " " + call.text);
            }
        }
        return texts;
    }

    testsupport::BehaviourGame game;
    vorn::MessageHub hub;
    testsupport::ScriptedLayer executive;
    vorn::Reactive reactive;
    std::vector<vorn::Message> received; // by the executive, in arrival order

private:
    void collect() {
        const std::vector<vorn::Message> taken = executive.take_messages();
        received.insert(received.end(), taken.begin(), taken.end());
    }
};

// Requests as the executive builds them.
inline vorn::Message spawn(const std::string& kind, int id) {
    vorn::Message message;
    message.id = vorn::SpawnBehaviour;
    message.set("behaviourId", id);
    message.set_string("behaviour", kind);
    return message;
}

inline vorn::Message withdraw(const vorn::MyUnitGroup& units) {
    vorn::Message message;
    message.id = vorn::WithdrawUnits;
    message.set("unit", units);
    return message;
}

inline vorn::Message give(int id, const vorn::MyUnitGroup& units) {
    vorn::Message message;
    message.id = vorn::GiveUnits;
    message.set("behaviour_id", id);
    message.set("units", units);
    return message;
}

inline vorn::Message train(int id, const vorn::MyUnitGroup& producer, BWAPI::UnitType type) {
    vorn::Message message = spawn("train", id);
    message.set("unit", type);
    message.set("producer", producer);
    return message;
}

inline vorn::Message harvest(int id, const vorn::MyUnitGroup& harvesters, const vorn::MyUnitGroup& minerals) {
    vorn::Message message = spawn("harvest", id);
    message.set("harvesters", harvesters);
    message.set("minerals", minerals);
    return message;
}

inline vorn::Message build(int id, BWAPI::UnitType type, const vorn::MyUnitGroup& worker,
                           BWAPI::Position location) {
    vorn::Message message = spawn("build", id);
    message.set("type", type);
    message.set("worker", worker);
    message.set("location", location);
    return message;
}

inline vorn::Message with_units(vorn::Message message, const vorn::MyUnitGroup& units) {
    message.set("unit", units);
    return message;
}

inline vorn::Message attack(int id, const vorn::MyUnitGroup& units, BWAPI::Position target) {
    vorn::Message message = with_units(spawn("attackBase", id), units);
    message.set("position", target);
    return message;
}

inline vorn::Message move_to(int id, const vorn::MyUnitGroup& units, BWAPI::Position target) {
    vorn::Message message = with_units(spawn("moveto", id), units);
    message.set("position", target);
    return message;
}

} // namespace reactivetest
