#pragma once
// A small simulated game for the behaviour tests: it plays the parts of the module that the
// behaviours rely on (unit records for new units, a fresh world state and its enemy search, the
// root ticked once per frame after the game's step, the root's outbox sent up) without the
// layers.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <BWAPI.h>
#include <BWTA.h>
#include <gtest/gtest.h>

#include "behaviours/RootBehaviour.h"
#include "messages/Message.h"
#include "support/LogLines.h"
#include "support/Maps.h"
#include "support/TempDir.h"
#include "support/TinyGame.h"
#include "units/UnitInfoRegistry.h"
#include "world/WorldState.h"

namespace testsupport {

// The status the messages report for the behaviour id (the first report), or "" when none does.
// The children as plain pointers, for comparisons.
inline std::vector<vorn::IBehaviour*> raw(const vorn::IBehaviour::Children& children) {
    std::vector<vorn::IBehaviour*> pointers;
    for (const std::unique_ptr<vorn::IBehaviour>& child : children) {
        pointers.push_back(child.get());
    }
    return pointers;
}

// Behaviours made with new, handed to a parent that takes them over.
inline vorn::IBehaviour::Children owned(const std::vector<vorn::IBehaviour*>& behaviours) {
    vorn::IBehaviour::Children children;
    for (vorn::IBehaviour* behaviour : behaviours) {
        children.emplace_back(behaviour);
    }
    return children;
}

inline std::string behaviour_status(const std::vector<vorn::Message>& messages, int id) {
    for (const vorn::Message& m : messages) {
        if (m.id == vorn::BehaviourStatus && m.get_as<int>("behaviourId") == id) {
            return m.get_string("behaviourStatus");
        }
    }
    return "";
}

class BehaviourGame {
public:
    explicit BehaviourGame(sim::Map map) : tiny(std::move(map)) {
        dir.make_dirs("bwapi-data/logs");
        vorn::WorldState::instance().start_game();
        // Forget the analysis of an earlier test's map; a test that needs regions analyses.
        BWTA::readMap();
        take_new_units();
    }
    BehaviourGame(int width, int height) : BehaviourGame(testsupport::open_map(width, height)) {}

    BWAPI::Player* me() const { return tiny.me(); }
    BWAPI::Player* them() const { return tiny.them(); }
    BWAPI::Player* neutral_player() const { return tiny.neutral(); }
    sim::SimGame& game() { return tiny.game; }
    vorn::WorldState& world() { return vorn::WorldState::instance(); }

    // Placed units get their records at once, created in the current frame.
    BWAPI::Unit* unit(BWAPI::Player* owner, BWAPI::UnitType type, int tile_x, int tile_y) {
        BWAPI::Unit* placed = tiny.unit_on_tile(owner, type, tile_x, tile_y);
        take_new_units();
        return placed;
    }
    BWAPI::Unit* building(BWAPI::Player* owner, BWAPI::UnitType type, int tile_x, int tile_y) {
        BWAPI::Unit* placed = tiny.building(owner, type, tile_x, tile_y);
        take_new_units();
        return placed;
    }

    // What the reactive layer does with a new top-level behaviour (made with new: the tree
    // takes it over).
    vorn::IBehaviour* start(vorn::IBehaviour* behaviour, int id = -1) {
        std::unique_ptr<vorn::IBehaviour> owner(behaviour);
        behaviour->id = id;
        behaviour->on_start();
        root.children.push_back(std::move(owner));
        return behaviour;
    }

    // One frame: the game steps, new units get their records, the tree is ticked and its
    // messages are sent up.
    void frame() {
        step();
        tick();
    }
    void step() {
        tiny.game.step();
        take_new_units();
    }
    void tick() {
        // The executive's look at the enemy, as every frame of the module.
        vorn::WorldState::instance().observe_enemy();
        root.tick();
        while (!root.outbox.empty()) {
            sent.push_back(root.pop_message());
        }
    }

    // Plays frames until done() holds; false when it still does not after `limit` frames.
    bool play_until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    // The status the root reported for the id, or "" while none came.
    std::string status_of(int id) const { return behaviour_status(sent, id); }
    std::vector<vorn::Message> sent_with_id(int message_id) const {
        std::vector<vorn::Message> found;
        for (const vorn::Message& m : sent) {
            if (m.id == message_id) {
                found.push_back(m);
            }
        }
        return found;
    }

    std::vector<BWAPI::Unit*> own_units_of(BWAPI::UnitType type) {
        return vorn::WorldState::all_units().mine().of_type(type).units;
    }

    std::string log() const { return dir.read("bwapi-data/logs/vorn.log"); }
    bool logged(const std::string& line) const { return log().find(line) != std::string::npos; }
    bool printed(const std::string& text) const { return contains(printed_texts(tiny.game), text); }

    testsupport::ScopedWorkDir dir;
    testsupport::TinyGame tiny;
    vorn::UnitInfoRegistry records;
    vorn::RootBehaviour root;
    std::vector<vorn::Message> sent;

private:
    void take_new_units() {
        for (const sim::UnitEvent& event : tiny.game.take_events()) {
            if (event.kind == sim::EventKind::Create) {
                records.attach(event.unit, tiny.game.getFrameCount());
            }
        }
    }
};

} // namespace testsupport
