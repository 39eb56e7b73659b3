/*
 * Tests Planner against a case base of one case, written to disk before each planner reads it. A
 * MockTestRunner records which cases are selected, and a ScriptedLayer below the planner on the
 * MessageHub catches the NewPlan messages the planner sends down. An update either keeps the
 * current plan or selects a case, inserts a Scout item by the rules tested here, logs the
 * selection and sends the plan down. The fixture places a Nexus for the agent and a Command Center
 * for the enemy, then starts the world state before any planner exists.
 */
#include "planner/Planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "casebase/Database.h"
#include "experiment/MockTestRunner.h"
#include "messages/MessageHub.h"
#include "support/Layers.h"
#include "support/LogLines.h"
#include "support/PlanItems.h"
#include "support/TempDir.h"
#include "support/TinyGame.h"
#include "world/WorldState.h"

using namespace vorn;
using namespace testsupport;

namespace Types = BWAPI::UnitTypes;

namespace {

// The path is relative to the fixture's scoped work dir, inside the caseLib directory it creates.
// write_case_base overwrites it, so each call replaces the whole base.
const char* const case_base_file = "bwapi-data/caseLib/test.index";

// One case of seven items that ends with a Build item.
std::vector<PlanItem> seven_steps() {
    return {build_of(Types::Protoss_Pylon),
            train_of(Types::Protoss_Probe, 2),
            build_of(Types::Protoss_Gateway),
            item_of(PlanItem::ATTACK),
            item_of(PlanItem::EXPAND),
            train_of(Types::Protoss_Zealot, 1),
            build_of(Types::Protoss_Robotics_Facility)};
}

// The case holds 50 minerals and one unit record. Its 4 and 64 come back in the logged line "count
// 4, type 64 (Protoss Probe)" checked below.
void write_case_base(const std::vector<PlanItem>& plan, const std::string& name = "seven steps") {
    Database database;
    Case only;
    only.name = name;
    only.plan = plan;
    only.state.minerals = 50;
    only.state.units.push_back(Gamestate::Units{true, 4, 64, 0, 0});
    database.cases.push_back(only);
    database.save(case_base_file);
}

struct PlannerFixture : ::testing::Test {
    ScopedWorkDir dir;
    TinyGame game{64, 64};
    MessageHub hub;
    MockTestRunner runner;
    ScriptedLayer below{hub}; // takes what the planner sends down

    PlannerFixture() {
        dir.make_dirs("bwapi-data/logs");
        dir.make_dirs("bwapi-data/caseLib");
        game.building(game.me(), BWAPI::UnitTypes::Protoss_Nexus, 2, 2);
        game.building(game.them(), BWAPI::UnitTypes::Terran_Command_Center, 50, 2);
        WorldState::instance().start_game();
    }

    // The planner is added first and the scripted layer second, so the scripted layer sits below
    // it and receives what it sends down. The hub is given only raw pointers.
    std::unique_ptr<Planner> make_planner() {
        auto planner = std::make_unique<Planner>(case_base_file, &hub, &runner);
        hub.add_layer(planner.get());
        hub.add_layer(&below);
        return planner;
    }

    // Takes the messages out of the scripted layer, so each call sees only the plans sent since
    // the previous call. Every message is expected to be a NewPlan.
    std::vector<std::vector<PlanItem>> sent_plans() {
        std::vector<std::vector<PlanItem>> plans;
        for (const Message& message : below.take_messages()) {
            EXPECT_EQ(message.id, NewPlan);
            plans.push_back(message.get_as<std::vector<PlanItem>>("plan"));
        }
        return plans;
    }

    bool printed(const std::string& text) const { return contains(printed_texts(game.game), text); }
};

std::vector<PlanItem::Kind> kinds(const std::vector<PlanItem>& plan) {
    std::vector<PlanItem::Kind> result;
    for (const PlanItem& item : plan) {
        result.push_back(item.kind);
    }
    return result;
}

} // namespace

// With seven items, the Scout goes in at index 4. Every later item moves up by one, so the plan is
// eight long and the original item 4 (EXPAND) now sits at index 5.
TEST_F(PlannerFixture, MakesAPlanWithTheScoutFifthAndLogsTheSelection) {
    write_case_base(seven_steps());
    auto planner = make_planner();
    planner->update();

    auto plans = sent_plans();
    ASSERT_EQ(plans.size(), 1u);
    const std::vector<PlanItem>& plan = plans[0];
    ASSERT_EQ(plan.size(), 8u);
    EXPECT_EQ(plan[4].kind, PlanItem::SCOUT);
    EXPECT_EQ(plan[4].scout.value, 0);
    EXPECT_EQ(plan[4].attack.value, 3);
    EXPECT_EQ(plan[4].id, -1);
    EXPECT_EQ(plan[4].waits_for, -1);
    EXPECT_EQ(plan[5], seven_steps()[4]);
    ASSERT_EQ(planner->current_plans().size(), 1u);
    EXPECT_EQ(kinds(planner->current_plans()[0]), kinds(plan));
    EXPECT_TRUE(printed("Started plannerloop, no items in plan"));

    ASSERT_EQ(runner.current_game().selections.size(), 1u);
    EXPECT_EQ(runner.current_game().selections[0].case_name, "seven steps");

    std::vector<std::string> log = agent_log_messages(dir);
    // Returns the index of the first matching log line, or log.size() when the line is absent. The
    // EXPECT_NE checks against log.size() therefore test only that the line is present.
    auto at = [&](const std::string& text) { return std::find(log.begin(), log.end(), text) - log.begin(); };
    EXPECT_LT(at("creating new plan"), at("Logging for case with name seven steps"));
    EXPECT_LT(at("Logging for case with name seven steps"), at("Printing our gamestate:"));
    EXPECT_LT(at("Printing our gamestate:"), at("Printing case gamestate"));
    EXPECT_LT(at("Printing plan:"), at("created new plan"));
    // The case's state as logged.
    EXPECT_NE(at("frame: 0, mins: 50, gas: 0, minrate: 0.000000, gasrate: 0.000000, harvester: 0, eHarv: 0"),
              static_cast<long>(log.size()));
    EXPECT_NE(at("Unit at 0, count 4, type 64 (Protoss Probe)"), static_cast<long>(log.size()));
    // The captured state: the own Nexus is a base.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.rfind("Bases size: 1 ", 0) == 0; }),
              1);
    // The plan as the case holds it, before the Scout item.
    const std::vector<std::string> plan_lines(log.begin() + at("Printing plan:") + 1,
                                              log.begin() + at("created new plan"));
    // These are the seven case items in order, with no Scout among them. This shows the plan is
    // logged before the Scout is inserted.
    const std::vector<std::string> expected = {"Building: with id 156 (Protoss Pylon)",
                                               "Train: with id 64 (Protoss Probe)",
                                               "Building: with id 160 (Protoss Gateway)",
                                               "Attack!",
                                               "EXPAND!",
                                               "Train: with id 65 (Protoss Zealot)",
                                               "Building: with id 155 (Protoss Robotics Facility)"};
    EXPECT_EQ(plan_lines, expected);
}

// While a plan is held, a second update sends nothing. A PlanFinished message whose "planFinished"
// field is an int, not a string, makes the planner print the collection exception and keep its
// plan. A string marker ends the plan, and that same update selects again, which makes a second
// selection.
TEST_F(PlannerFixture, KeepsItsPlanUntilPlanFinishedAndThenMakesTheNextInTheSameUpdate) {
    write_case_base(seven_steps());
    auto planner = make_planner();
    planner->update();
    planner->update();
    EXPECT_EQ(sent_plans().size(), 1u);

    // Messages without a marker string leave the plan.
    Message no_marker;
    no_marker.id = PlanFinished;
    no_marker.set("planFinished", 7);
    hub.send_up(&below, no_marker);
    planner->update();
    EXPECT_TRUE(sent_plans().empty());
    EXPECT_TRUE(printed("Exception in planning layer when collecting message"));

    Message finished;
    finished.id = PlanFinished;
    finished.set_string("planFinished", "Plan id?");
    hub.send_up(&below, finished);
    planner->update();
    EXPECT_EQ(sent_plans().size(), 1u);
    EXPECT_EQ(planner->current_plans().size(), 1u);
    EXPECT_EQ(runner.current_game().selections.size(), 2u);
}

// Worked rules: three items get the Scout appended at the end; a plan already ending in a Scout is
// left alone; a Scout elsewhere in the plan still gets another one appended; an empty plan becomes
// a lone Scout.
TEST_F(PlannerFixture, ScoutInsertionRules) {
    struct Case {
        const char* name;
        std::vector<PlanItem> plan;
        std::vector<PlanItem::Kind> sent;
    };
    using K = PlanItem;
    const Case cases[] = {
        {"three items",
         {build_of(Types::Protoss_Pylon), train_of(Types::Protoss_Probe), build_of(Types::Protoss_Gateway)},
         {K::BUILD, K::TRAIN, K::BUILD, K::SCOUT}},
        {"ends with scout", {build_of(Types::Protoss_Pylon), item_of(K::SCOUT)}, {K::BUILD, K::SCOUT}},
        {"scout elsewhere",
         {item_of(K::SCOUT), build_of(Types::Protoss_Pylon)},
         {K::SCOUT, K::BUILD, K::SCOUT}},
        {"empty plan", {}, {K::SCOUT}},
    };
    for (const auto& c : cases) {
        write_case_base(c.plan, c.name);
        // Each case gets its own hub, runner and layers, so messages and selections from earlier
        // cases cannot carry over into the count checked below.
        MessageHub local_hub;
        MockTestRunner local_runner;
        Planner planner(case_base_file, &local_hub, &local_runner);
        ScriptedLayer local_below;
        local_hub.add_layer(&planner);
        local_hub.add_layer(&local_below);
        planner.update();
        ASSERT_EQ(local_hub.pending(&local_below), 1) << c.name;
        EXPECT_EQ(kinds(local_hub.receive(&local_below).get_as<std::vector<PlanItem>>("plan")), c.sent)
            << c.name;
    }
}

// Steps the game to exactly PlanGenerator::scout_deadline_frame before planning. At that frame the
// case's plan is sent unchanged, with no Scout inserted.
TEST_F(PlannerFixture, NoScoutFromFrameTwoHundredOn) {
    write_case_base(seven_steps());
    for (int i = 0; i < PlanGenerator::scout_deadline_frame; ++i) {
        game.game.step();
    }
    ASSERT_EQ(game.game.getFrameCount(), PlanGenerator::scout_deadline_frame);
    auto planner = make_planner();
    planner->update();
    auto plans = sent_plans();
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(kinds(plans[0]), kinds(seven_steps()));
}

// With no case base file, every update throws "No matches found!", sends nothing, leaves no
// current plan and records no selection. A failed update therefore does not stop the next update
// from trying again.
TEST_F(PlannerFixture, EmptyCaseBaseFailsEveryUpdateWithoutLockingTheSelection) {
    auto planner = make_planner(); // no case base file at all
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            planner->update();
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "No matches found!") << attempt;
        }
        EXPECT_TRUE(planner->current_plans().empty());
    }
    EXPECT_TRUE(sent_plans().empty());
    EXPECT_TRUE(runner.current_game().selections.empty());
}
