#pragma once
// The executive between a planner and a reactive layer that only receive, on a small game with
// the own base (a Nexus, four probes, mineral fields) in the top left and the enemy's in the
// top right.
#include <BWTA.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "executive/Executive.h"
#include "support/Layers.h"
#include "support/LogLines.h"
#include "support/PlanItems.h"
#include "support/TempDir.h"
#include "support/TinyGame.h"
#include "world/WorldState.h"

namespace executive_test {

inline sim::Map two_base_map() {
    sim::Map map = testsupport::open_map(64, 64);
    map.name = "Two Bases";
    map.file_name = "two-bases.map";
    map.start_locations = {BWAPI::TilePosition(8, 12), BWAPI::TilePosition(48, 12)};
    for (int x = 4; x <= 14; x += 2) {
        map.minerals.push_back({BWAPI::TilePosition(x, 6), 1500});
        map.minerals.push_back({BWAPI::TilePosition(x + 40, 6), 1500});
    }
    return map;
}

inline sim::GameOptions with_start_units() {
    sim::GameOptions options;
    options.start_units = true;
    return options;
}

// One game with the executive on a hub; several may be made in turn within one test.
struct ExecutiveWorld {
    testsupport::ScopedWorkDir dir;
    testsupport::TinyGame tiny;
    vorn::MessageHub hub;
    testsupport::ScriptedLayer planner{hub};
    vorn::Executive executive{&hub};
    testsupport::ScriptedLayer reactive{hub};

    explicit ExecutiveWorld(sim::Map map = two_base_map()) : tiny(std::move(map), with_start_units()) {
        dir.make_dirs("bwapi-data/logs");
        vorn::WorldState::instance().start_game();
        BWTA::readMap(); // no analysis of an earlier test's map is seen
        hub.add_layer(&planner);
        hub.add_layer(&executive);
        hub.add_layer(&reactive);
        deliver_events();
    }

    // The game's new units reach the executive as the module passes them on.
    void deliver_events() {
        for (const sim::UnitEvent& event : tiny.game.take_events()) {
            const bool assimilator = event.kind == sim::EventKind::Morph &&
                                     event.unit->getType() == BWAPI::UnitTypes::Protoss_Assimilator;
            if (event.kind == sim::EventKind::Create || assimilator) {
                executive.unit_created(event.unit);
            }
        }
    }

    BWAPI::Unit* own(BWAPI::UnitType type, int tile_x, int tile_y) {
        BWAPI::Unit* unit = type.isBuilding() ? tiny.building(tiny.me(), type, tile_x, tile_y)
                                              : tiny.unit_on_tile(tiny.me(), type, tile_x, tile_y);
        deliver_events();
        return unit;
    }

    // A unit that completes in the next update, as a trained unit does.
    BWAPI::Unit* completing(BWAPI::UnitType type, int tile_x, int tile_y) {
        BWAPI::Unit* unit = tiny.unit_on_tile(tiny.me(), type, tile_x, tile_y);
        tiny.game.take_events();
        executive.units.incomplete.add(unit);
        return unit;
    }

    std::vector<BWAPI::Unit*> own_probes() const {
        return vorn::WorldState::all_units().mine().workers().units;
    }

    BWAPI::Unit* own_nexus() const {
        return vorn::WorldState::all_units().mine().of_type(BWAPI::UnitTypes::Protoss_Nexus).at(0);
    }

    std::vector<vorn::Message> sent_down() { return reactive.take_messages(); }
    std::vector<vorn::Message> sent_up() { return planner.take_messages(); }

    void from_planner(const vorn::Message& message) { hub.send_down(&planner, message); }
    void from_below(const vorn::Message& message) { hub.send_up(&reactive, message); }

    // init, one update and the messages they sent: the probes now harvest.
    void start_harvesting() {
        executive.init();
        executive.update();
        sent_down();
        sent_up();
    }
};

struct ExecutiveGame : ::testing::Test, ExecutiveWorld {};

inline std::vector<vorn::Message> spawns(const std::vector<vorn::Message>& messages) {
    std::vector<vorn::Message> found;
    for (const vorn::Message& message : messages) {
        if (message.id == vorn::SpawnBehaviour) {
            found.push_back(message);
        }
    }
    return found;
}

inline vorn::Message message_of(int id) {
    vorn::Message message;
    message.id = id;
    return message;
}

inline vorn::Message status_of(int behaviour_id, const std::string& status) {
    vorn::Message message = message_of(vorn::BehaviourStatus);
    message.set("behaviourId", behaviour_id);
    message.set_string("behaviourStatus", status);
    return message;
}

inline vorn::Message plan_of(std::vector<vorn::PlanItem> plan) {
    vorn::Message message = message_of(vorn::NewPlan);
    message.set("plan", std::move(plan));
    return message;
}

// The texts drawn on the screen in the current frame.
inline std::vector<std::string> screen_texts(const sim::SimGame& game) {
    std::vector<std::string> texts;
    for (const sim::DrawCall& call : game.draw_calls()) {
        if (call.kind == sim::DrawCall::TextScreen) {
            texts.push_back(call.text);
        }
    }
    return texts;
}

} // namespace executive_test
