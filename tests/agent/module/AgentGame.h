#pragma once
// The real module with its three layers in a simulated game on the shipped two-player map,
// driven as the host drives it. The agent plans with a case base of one case whose plan the
// test chooses; the layers are reached through the module to watch what crosses between them.
#include <BWTA.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sim/Map.h>
#include <sim/Session.h>

#include "behaviours/IBehaviour.h"
#include "casebase/Database.h"
#include "executive/Executive.h"
#include "module/Ombrafel.h"
#include "planner/Planner.h"
#include "reactive/Reactive.h"
#include "support/LogLines.h"
#include "support/PlanItems.h"
#include "support/TempDir.h"
#include "support/TinyGame.h"

namespace agentgame {

// Every behaviour of the subtree, depth first.
inline void collect_behaviours(vorn::IBehaviour* behaviour, std::vector<vorn::IBehaviour*>& found) {
    found.push_back(behaviour);
    for (const std::unique_ptr<vorn::IBehaviour>& child : behaviour->children) {
        if (child) {
            collect_behaviours(child.get(), found);
        }
    }
}

class AgentGame : public ::testing::Test {
public:
    AgentGame() {
        dir.make_dirs("bwapi-data/logs");
        dir.make_dirs("bwapi-data/BWTA");
        dir.make_dirs("bwapi-data/caseLib");
    }

    // The agent (player "me", Protoss, top left) against an idle Terran player on Cinder Ford,
    // every start unit in place, the terrain analysed before the first frame.
    void start(const std::vector<vorn::PlanItem>& plan) {
        vorn::Database cases;
        vorn::Case only;
        only.name = "the test's plan";
        only.plan = plan;
        cases.cases.push_back(only);
        cases.save("bwapi-data/caseLib/default.index");

        sim::GameOptions options;
        options.start_units = true;
        tiny = std::make_unique<testsupport::TinyGame>(
            sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/maps/cinder-ford.map"), options);
        module = std::make_unique<Ombrafel>();
        session = std::make_unique<sim::Session>(tiny->game, module.get());
        session->start();
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!module->analysis_finished() && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(module->analysis_finished());
    }

    sim::SimGame& game() { return tiny->game; }
    BWAPI::Player* me() { return tiny->me(); }
    int frame() { return game().getFrameCount(); }

    vorn::Planner& planner() { return dynamic_cast<vorn::Planner&>(*module->planner_layer()); }
    vorn::Executive& executive() { return dynamic_cast<vorn::Executive&>(*module->executive_layer()); }
    vorn::Reactive& reactive() { return dynamic_cast<vorn::Reactive&>(*module->reactive_layer()); }

    void step() { ASSERT_TRUE(session->step()); }
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
        }
    }
    // Frames until done holds, at most limit of them.
    bool play_until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            if (!session->step()) {
                return false;
            }
        }
        return done();
    }

    // The behaviours below the root, depth first.
    std::vector<vorn::IBehaviour*> behaviours() {
        std::vector<vorn::IBehaviour*> found;
        for (const std::unique_ptr<vorn::IBehaviour>& child : reactive().tree().children) {
            collect_behaviours(child.get(), found);
        }
        return found;
    }
    vorn::IBehaviour* top_level_with_id(int id) {
        for (const std::unique_ptr<vorn::IBehaviour>& child : reactive().tree().children) {
            if (child->id == id) {
                return child.get();
            }
        }
        return nullptr;
    }
    // The names of the behaviours that hold the unit.
    std::vector<std::string> holders_of(BWAPI::Unit* unit) {
        std::vector<std::string> names;
        for (vorn::IBehaviour* behaviour : behaviours()) {
            if (behaviour->units.contains(unit)) {
                names.push_back(behaviour->name());
            }
        }
        return names;
    }

    std::vector<BWAPI::Unit*> own(BWAPI::UnitType type) {
        std::vector<BWAPI::Unit*> found;
        for (BWAPI::Unit* unit : me()->getUnits()) {
            if (unit->getType() == type && unit->getHitPoints() > 0) {
                found.push_back(unit);
            }
        }
        return found;
    }

    std::vector<std::string> log() const {
        return testsupport::lines_of(dir.read("bwapi-data/logs/vorn.log"));
    }
    bool logged(const std::string& line) const { return testsupport::contains(log(), line); }

    // The texts drawn on the screen in the current frame, each as "<x> <y> <text>".
    std::vector<std::string> screen_texts() {
        std::vector<std::string> texts;
        for (const sim::DrawCall& call : game().draw_calls()) {
            if (call.kind == sim::DrawCall::TextScreen) {
                texts.push_back(std::to_string(call.x1) + " " + std::to_string(call.y1) + " " + call.text);
            }
        }
        return texts;
    }

    testsupport::ScopedWorkDir dir;
    std::unique_ptr<testsupport::TinyGame> tiny;
    std::unique_ptr<Ombrafel> module;
    std::unique_ptr<sim::Session> session;
};

} // namespace agentgame
