// The three layers joined by the module: what crosses between them and in which frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AgentGame.h"
#include "messages/Message.h"
#include "world/WorldState.h"

using namespace agentgame;
using namespace testsupport;
using BWAPI::Unit;
namespace Types = BWAPI::UnitTypes;

namespace {

const std::string harvest_name = "struct vorn::HarvestBehaviour";

// The rate of the planner's captured state logged as "frame: F, mins: ..., minrate: R, ..."
// with the largest F.
struct LoggedState {
    int frame = -1;
    double mineral_rate = 0.0;
};

LoggedState last_logged_state(const std::vector<std::string>& log) {
    LoggedState last;
    for (const std::string& line : log) {
        const auto at = line.find(": frame: ");
        if (at == std::string::npos) {
            continue;
        }
        int frame = 0;
        int minerals = 0;
        int gas = 0;
        double rate = 0.0;
        if (std::sscanf(line.c_str() + at, ": frame: %d, mins: %d, gas: %d, minrate: %lf", &frame, &minerals,
                        &gas, &rate) == 4 &&
            frame > last.frame) {
            last = {frame, rate};
        }
    }
    return last;
}

const vorn::PlanItem* listed(const std::vector<vorn::PlanItem>& items, BWAPI::UnitType type) {
    for (const vorn::PlanItem& item : items) {
        if (item.kind == vorn::PlanItem::BUILD && item.build.type == type.getID()) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(AgentGame, TheStartingWorkersHarvestFromTheFirstFramesAndTheIncomeIsCaptured) {
    start({train_of(Types::Protoss_Probe, 1)});
    const std::vector<Unit*> probes = own(Types::Protoss_Probe);
    ASSERT_EQ(probes.size(), 4u);

    // init opened the site; its harvest behaviour takes the probes in the first frames.
    play(3);
    for (Unit* probe : probes) {
        EXPECT_EQ(holders_of(probe), std::vector<std::string>{harvest_name});
    }
    const vorn::IncomeHistory& income = vorn::WorldState::instance().income();
    EXPECT_TRUE(play_until([&] { return vorn::IncomeHistory::rate(income.mineral_gains) > 0.0f; }, 300))
        << "the first loads come home";
    for (Unit* probe : probes) {
        EXPECT_TRUE(probe->isGatheringMinerals() || probe->isCarryingMinerals());
    }

    // A game minute later the income history is full of gains, and the planner's captures
    // carry them.
    play(1500 - frame());
    ASSERT_TRUE(play_until([&] { return last_logged_state(log()).frame >= 1440; }, 1000))
        << "the plan of one probe is made again and again";
    const vorn::Gamestate state = vorn::WorldState::instance().current_gamestate();
    EXPECT_GT(state.mineral_rate, 0.0f);
    EXPECT_GE(state.harvesters, 4);
    const LoggedState logged_state = last_logged_state(log());
    EXPECT_GT(logged_state.mineral_rate, 0.0);

    // The screen: the rates, and the tree with the harvest behaviour below the root.
    step();
    const std::vector<std::string> texts = screen_texts();
    const auto rates = std::find_if(texts.begin(), texts.end(),
                                    [](const std::string& t) { return t.rfind("450 15 ", 0) == 0; });
    ASSERT_NE(rates, texts.end());
    EXPECT_NE(*rates, "450 15 0.00, 0.00");
    EXPECT_TRUE(contains(texts, "440 25 struct vorn::RootBehaviour: -1"));
    const auto harvest_line = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("445 33 " + harvest_name + ": ", 0) == 0;
    });
    EXPECT_NE(harvest_line, texts.end());
}

TEST_F(AgentGame, PlanItemsCrossTheLayersDownInTheNextFrameAndTheirEndsComeUpInTheSame) {
    start({build_of(Types::Protoss_Gateway), build_of(Types::Protoss_Cybernetics_Core)});
    game().set_resources(me(), 1000, 0);
    tiny->building(me(), Types::Protoss_Pylon, 19, 19);
    vorn::Executive& exec = executive();

    // The planner's plan (frame 1) reaches the executive in the next frame, which dispatches
    // the gateway at once, lending it a worker. The reactive layer makes the behaviour in the
    // frame after, taking the worker out of the harvest.
    ASSERT_TRUE(play_until([&] { return !exec.executor.items().empty(); }, 5));
    EXPECT_EQ(frame(), 2);
    EXPECT_EQ(listed(exec.executor.items(), Types::Protoss_Gateway), nullptr);
    const vorn::PlanItem* core = listed(exec.executor.items(), Types::Protoss_Cybernetics_Core);
    ASSERT_NE(core, nullptr);
    const int gateway_id = core->waits_for;
    const int core_id = core->id;
    ASSERT_EQ(exec.units.assigned.count(gateway_id), 1u);
    Unit* builder = exec.units.assigned[gateway_id].at(0);
    EXPECT_EQ(top_level_with_id(gateway_id), nullptr);
    EXPECT_EQ(holders_of(builder), std::vector<std::string>{harvest_name});
    step();
    ASSERT_NE(top_level_with_id(gateway_id), nullptr);
    EXPECT_EQ(holders_of(builder),
              (std::vector<std::string>{"struct vorn::Sequence", "struct vorn::MoveToBehaviour",
                                        "Build: Protoss Gateway"}));

    // The gateway's end releases the core in the same frame: the root reports the status and
    // the executive handles it before the frame is over.
    ASSERT_TRUE(play_until([&] { return top_level_with_id(gateway_id) == nullptr; }, 3000));
    const int ended = frame();
    EXPECT_EQ(exec.units.assigned.count(gateway_id), 0u) << "the lent worker came back with the status";
    EXPECT_EQ(own(Types::Protoss_Gateway).size(), 1u);
    EXPECT_TRUE(logged("INFO(" + std::to_string(ended) + "): Completed building Protoss Gateway"));
    const auto waiting = std::find_if(exec.executor.items().begin(), exec.executor.items().end(),
                                      [&](const vorn::PlanItem& item) { return item.id == core_id; });
    if (waiting != exec.executor.items().end()) {
        EXPECT_EQ(waiting->waits_for, -1);
    }

    // With the list empty the executive asks for the next plan; the planner makes it in the
    // same frame and the executive holds it one frame later.
    ASSERT_TRUE(play_until([&] { return exec.executor.items().empty(); }, 3000));
    ASSERT_TRUE(play_until([&] { return !exec.executor.items().empty(); }, 5));
    const std::string asked = "INFO(" + std::to_string(frame() - 1) + "): ";
    EXPECT_TRUE(logged(asked + "INFO: requested new plan"));
    EXPECT_TRUE(logged(asked + "creating new plan"));

    // The screen lists the new plan's items from (5, 5) down.
    const std::vector<std::string> texts = screen_texts();
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.rfind("5 5 0: ", 0) == 0; }),
              texts.end());
}

TEST_F(AgentGame, NewCombatUnitsGetTheirFirstOrderThroughTheTree) {
    // Cinder Ford's chokepoint out of the top-left start region.
    const BWAPI::Position rally(896, 1152);
    struct Row {
        const char* name;
        vorn::PlanItem plan;
        BWAPI::UnitType trained;
        const char* first_order; // the top-level behaviour the new unit is handed to
        std::function<bool(AgentGame&)> done;
    };
    const std::vector<Row> rows = {
        {"a dragoon rallies at the home chokepoint", train_of(Types::Protoss_Dragoon, 1),
         Types::Protoss_Dragoon, "struct vorn::AttackMoveToBehaviour",
         [rally](AgentGame& g) {
             const std::vector<Unit*> dragoons = g.own(Types::Protoss_Dragoon);
             return !dragoons.empty() && dragoons[0]->isCompleted() && dragoons[0]->getDistance(rally) < 64;
         }},
        {"two high templars merge into an archon", train_of(Types::Protoss_High_Templar, 2),
         Types::Protoss_High_Templar, "struct vorn::ArchonBehaviour",
         [](AgentGame& g) { return !g.own(Types::Protoss_Archon).empty(); }},
        {"a reaver gets two scarabs", train_of(Types::Protoss_Reaver, 1), Types::Protoss_Reaver,
         "struct vorn::AttackMoveToBehaviour",
         [](AgentGame& g) {
             const std::vector<Unit*> reavers = g.own(Types::Protoss_Reaver);
             return !reavers.empty() && reavers[0]->getScarabCount() == 2;
         }},
    };
    // The whole tech tree stands, powered, so that the plan is the training alone.
    const std::vector<std::pair<BWAPI::UnitType, BWAPI::TilePosition>> base = {
        {Types::Protoss_Pylon, {19, 19}},
        {Types::Protoss_Gateway, {21, 19}},
        {Types::Protoss_Cybernetics_Core, {21, 22}},
        {Types::Protoss_Citadel_of_Adun, {15, 19}},
        {Types::Protoss_Templar_Archives, {15, 22}},
        {Types::Protoss_Robotics_Facility, {25, 19}},
        {Types::Protoss_Robotics_Support_Bay, {25, 22}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::remove("bwapi-data/logs/vorn.log");
        start({row.plan});
        game().set_resources(me(), 2000, 1000);
        for (const auto& [type, tile] : base) {
            ASSERT_NE(tiny->building(me(), type, tile.x(), tile.y()), nullptr) << type.getName();
        }
        bool handed_over = false;
        EXPECT_TRUE(play_until(
            [&] {
                for (const std::unique_ptr<vorn::IBehaviour>& child : reactive().tree().children) {
                    for (Unit* unit : child->units.units) {
                        handed_over |= unit->getType() == row.trained && child->name() == row.first_order &&
                                       child->id == -1;
                    }
                }
                return row.done(*this);
            },
            4000));
        EXPECT_TRUE(handed_over) << "the first order has no id, so its end is never reported";
        session.reset();
        module.reset();
        tiny.reset();
    }
}

TEST_F(AgentGame, WorkersSpreadOverTheSitesTheAgentOpensAndTheDeadArePruned) {
    start({build_of(Types::Protoss_Assimilator), item_of(vorn::PlanItem::EXPAND)});
    // Enough for the assimilator and one Nexus; the plans after it wait for income.
    game().set_resources(me(), 600, 0);
    for (int i = 0; i < 16; ++i) {
        game().spawn(me(), Types::Protoss_Probe, BWAPI::Position(448 + 8 * i, 480));
    }
    vorn::Executive& exec = executive();
    const auto site = [&](bool gas, size_t skip) -> vorn::ResourceSite* {
        for (vorn::ResourceSite& s : exec.resources.sites) {
            if (s.is_gas == gas && skip-- == 0) {
                return &s;
            }
        }
        return nullptr;
    };

    // The assimilator the agent builds takes three of the home site's workers.
    ASSERT_TRUE(play_until([&] { return site(true, 0) != nullptr; }, 2500));
    play(5);
    EXPECT_EQ(site(true, 0)->harvesters.size(), 3u);
    ASSERT_TRUE(play_until(
        [&] {
            const std::vector<Unit*> probes = own(Types::Protoss_Probe);
            return std::count_if(probes.begin(), probes.end(), [](Unit* p) { return p->isGatheringGas(); }) ==
                   3;
        },
        300));

    // The Nexus at the next base opens a site, which takes five from the home site (and the
    // workers that come free near it).
    ASSERT_TRUE(play_until([&] { return site(false, 1) != nullptr; }, 4000));
    play(5);
    const vorn::ResourceSite* home = site(false, 0);
    const vorn::ResourceSite* expansion = site(false, 1);
    EXPECT_GE(expansion->harvesters.size(), 5u);
    EXPECT_GT(home->harvesters.size(), 0u);
    for (Unit* worker : expansion->harvesters.units) {
        EXPECT_FALSE(home->harvesters.contains(worker));
        EXPECT_EQ(holders_of(worker), std::vector<std::string>{harvest_name});
    }

    // A worker that dies leaves its site and its harvest behaviour.
    Unit* victim = expansion->harvesters.at(0);
    game().kill(victim);
    step();
    EXPECT_FALSE(site(false, 1)->harvesters.contains(victim));
    EXPECT_TRUE(holders_of(victim).empty());
}

TEST_F(AgentGame, APlanOfItemsThatCanNeverBeCarriedOutStillComesToAnEnd) {
    vorn::PlanItem unknown_kind = item_of(vorn::PlanItem::DEFEND);
    unknown_kind.kind = static_cast<vorn::PlanItem::Kind>(42);
    vorn::PlanItem leg_speed = item_of(vorn::PlanItem::UPGRADE);
    leg_speed.upgrade.type = BWAPI::UpgradeTypes::Leg_Enhancements.getID();
    start({item_of(vorn::PlanItem::DEFEND), unknown_kind, build_of(Types::Terran_Barracks),
           train_of(Types::Zerg_Zergling, 2), leg_speed, train_of(Types::Protoss_Zealot, 1)});
    tiny->building(me(), Types::Protoss_Pylon, 19, 19);
    Unit* gateway = tiny->building(me(), Types::Protoss_Gateway, 21, 19);
    play(2);
    ASSERT_FALSE(executive().executor.items().empty());
    game().kill(gateway); // the Zealot's only producer

    const auto plans_made = [&] {
        const std::vector<std::string> lines = log();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("): creating new plan") != std::string::npos;
        });
    };
    ASSERT_TRUE(play_until([&] { return plans_made() >= 2; }, 600)) << "the first plan ended";

    const std::vector<std::string> lines = log();
    const auto logged_part = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged_part("WARNING: Build Terran Barracks is nothing the agent makes, left out"));
    EXPECT_TRUE(logged_part("WARNING: Train Zerg Zergling is nothing the agent makes, left out"));
    EXPECT_TRUE(logged_part("WARNING: Upgrade Leg Enhancements can never be carried out"));
    EXPECT_TRUE(logged_part("WARNING: Train Protoss Zealot can never be carried out"));
    EXPECT_FALSE(logged_part("ERROR:"));
    int unimplemented = 0;
    for (const sim::ScreenLine& line : game().printed_lines()) {
        unimplemented += line.text == "WARNING: Unimplemented behaviour";
    }
    EXPECT_EQ(unimplemented, 2) << "the Defend item and the item of no known kind, once each";
}
