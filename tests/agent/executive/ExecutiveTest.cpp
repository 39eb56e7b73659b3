/*
 * Tests of the Executive's core work. init opens the home resource site with a harvest behaviour,
 * and update hands the idle probes to it. unit_created sorts own units and buildings by state.
 * Each update takes one income sample and handles the inbox before the pools, so a worker handed
 * back is put to work in that same update. The tests also cover a message that throws, the guards
 * on a new plan, behaviour status replies, completed and destroyed buildings, and the screen
 * drawing.
 */
#include "executive/Executive.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ExecutiveFixture.h"

using namespace vorn;
using namespace executive_test;
using namespace testsupport;
using BWAPI::Position;
using BWAPI::Unit;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

// Fills the unit list directly, so the group holds exactly these units in this order, even one
// already dead.
MyUnitGroup group_of(const std::vector<Unit*>& units) {
    MyUnitGroup group;
    group.units = units;
    return group;
}

TEST_F(ExecutiveGame, InitOpensTheHomeSiteAndTheProbesHarvestFromTheStart) {
    const std::vector<Unit*> probes = own_probes();
    ASSERT_EQ(probes.size(), 4u);
    // The fixture's deliver_events passed the four start probes to unit_created before this test
    // ran.
    EXPECT_EQ(executive.units.idle.units, probes) << "the start units came in through unit_created";

    executive.init();
    ASSERT_EQ(executive.resources.sites.size(), 1u);
    const ResourceSite& home = executive.resources.sites[0];
    EXPECT_EQ(home.position, Position(tiny.me()->getStartLocation()));
    // Six fields: those at x 4 to 14 in steps of 2 near the own start tile.
    EXPECT_EQ(home.minerals.size(), 6u);
    const std::vector<Message> opened = sent_down();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].id, SpawnBehaviour);
    EXPECT_EQ(opened[0].get_string("behaviour"), "harvest");
    // The harvest behaviour starts empty; the probes follow as separate GiveUnits messages in the
    // next update.
    EXPECT_EQ(opened[0].get_as<MyUnitGroup>("harvesters").size(), 0u);
    EXPECT_EQ(opened[0].get_as<int>("behaviourId"), home.behaviour_id);

    executive.update();
    EXPECT_EQ(executive.resources.sites[0].harvesters.units, probes);
    EXPECT_EQ(executive.units.idle.size(), 0u);
    std::vector<Message> given = sent_down();
    ASSERT_EQ(given.size(), 4u);
    for (const Message& message : given) {
        EXPECT_EQ(message.id, GiveUnits);
        // GiveUnits uses the key "behaviour_id", unlike the spawn's "behaviourId".
        EXPECT_EQ(message.get_as<int>("behaviour_id"), home.behaviour_id);
    }
}

TEST(ExecutiveBase, ABaseWithoutMineralsGetsNoHarvestAndItsWorkersWait) {
    testsupport::ScopedWorkDir dir;
    dir.make_dirs("bwapi-data/logs");
    // An open map with no mineral fields, built here without the fixture so that no minerals exist
    // anywhere.
    testsupport::TinyGame tiny(testsupport::open_map(32, 32), with_start_units());
    WorldState::instance().start_game();
    MessageHub hub;
    Executive executive(&hub);
    ScriptedLayer below;
    hub.add_layer(&executive);
    hub.add_layer(&below);
    for (const sim::UnitEvent& event : tiny.game.take_events()) {
        executive.unit_created(event.unit);
    }

    executive.init();
    executive.update();
    executive.update();
    // Two updates send nothing down: no harvest behaviour and no worker handed out.
    EXPECT_EQ(hub.pending(&below), 0) << "no harvest behaviour, no worker handed out";
    EXPECT_EQ(executive.units.idle.workers().size(), 4u);
    EXPECT_TRUE(contains(agent_log_messages(dir),
                         "WARNING: No mineral fields anywhere near (0, 0); nobody will harvest there"));
}

TEST_F(ExecutiveGame, UnitCreatedKeepsTheOwnUnitsAndBuildingsByState) {
    Unit* rising_zealot = tiny.game.spawn(tiny.me(), UnitTypes::Protoss_Zealot, Position(600, 600), false);
    Unit* zealot = tiny.unit_on_tile(tiny.me(), UnitTypes::Protoss_Zealot, 20, 20);
    Unit* marine = tiny.unit_on_tile(tiny.them(), UnitTypes::Terran_Marine, 30, 30);
    Unit* gateway = tiny.building(tiny.me(), UnitTypes::Protoss_Gateway, 20, 30);
    Unit* pylon = tiny.building(tiny.me(), UnitTypes::Protoss_Pylon, 30, 40, false);
    for (Unit* unit : {rising_zealot, zealot, marine, gateway, pylon, zealot}) {
        executive.unit_created(unit);
    }
    EXPECT_EQ(executive.units.incomplete.units, std::vector<Unit*>{rising_zealot});
    // The Zealot reported twice is kept once; the unfinished one waits in incomplete.
    EXPECT_EQ(executive.units.idle.of_type(UnitTypes::Protoss_Zealot).units, std::vector<Unit*>{zealot})
        << "once, however often it is reported";
    EXPECT_FALSE(executive.units.idle.contains(marine));
    EXPECT_TRUE(executive.buildings.completed.contains(gateway));
    EXPECT_EQ(executive.buildings.incomplete.units, std::vector<Unit*>{pylon});
    EXPECT_FALSE(executive.units.idle.contains(gateway));
}

TEST_F(ExecutiveGame, UpdateAdvancesTheIncomeOnceAndHandlesTheInboxBeforeThePools) {
    start_harvesting();
    const IncomeHistory& income = WorldState::instance().income();
    const std::size_t mineral_samples = income.mineral_gains.size();
    const std::size_t gas_samples = income.gas_gains.size();
    const int last_minerals = income.last_minerals;
    const int last_gas = income.last_gas;
    // Resources rise by 100 minerals and 20 gas over the last sample, so the next update must
    // record gains of exactly those amounts.
    tiny.game.set_resources(tiny.me(), last_minerals + 100, last_gas + 20);

    // A worker handed back is idle before the pool runs, so the same update sends it to a site.
    Unit* builder = own_probes().front();
    // Taking the probe off its site first means only the release message can put it back to work;
    // sent_down drops the orders that release_worker sent.
    executive.resources.release_worker(builder);
    sent_down();
    Message released = message_of(UnitsReleased);
    released.set("units", MyUnitGroup(builder));
    from_below(released);
    executive.update();

    ASSERT_EQ(income.mineral_gains.size(), mineral_samples + 1);
    ASSERT_EQ(income.gas_gains.size(), gas_samples + 1);
    EXPECT_EQ(income.mineral_gains.back().amount, 100);
    EXPECT_EQ(income.gas_gains.back().amount, 20);
    EXPECT_TRUE(executive.resources.sites[0].harvesters.contains(builder));
    // Only a GiveUnits goes down, as the probe joins the site in the same update.
    EXPECT_EQ(ids_of(sent_down()), std::vector<int>{GiveUnits});

    tiny.game.step();
    tiny.game.set_resources(tiny.me(), last_minerals + 130, last_gas + 20);
    executive.update();
    ASSERT_EQ(income.mineral_gains.size(), mineral_samples + 2) << "one sample per update";
    // 130 - 100 = 30: the gain is measured from the previous sample.
    EXPECT_EQ(income.mineral_gains.back().amount, 30);
}

TEST_F(ExecutiveGame, UnitsThatDiedBeforeTheirMessageIsHandledAreNotSentToWork) {
    start_harvesting();
    const std::vector<Unit*> probes = own_probes();
    for (Unit* probe : {probes[0], probes[1]}) {
        executive.resources.release_worker(probe);
    }
    sent_down();
    // The first probe dies after its release but before the message is handled.
    tiny.game.kill(probes[0]);
    Message released = message_of(UnitsReleased);
    released.set("units", group_of({probes[0], probes[1]}));
    from_below(released);
    executive.update();

    const std::vector<Message> messages = sent_down();
    ASSERT_EQ(ids_of(messages), std::vector<int>{GiveUnits});
    EXPECT_EQ(messages[0].get_as<MyUnitGroup>("units").units, std::vector<Unit*>{probes[1]});
    EXPECT_FALSE(executive.units.idle.contains(probes[0]));
}

TEST_F(ExecutiveGame, AMessageThatThrowsIsLostAndTheMessagesBehindItWait) {
    start_harvesting();
    Message empty_building = message_of(BuildingCompleted);
    empty_building.set("building", MyUnitGroup());
    Message scouted = message_of(LocationScouted);
    scouted.set("location", Position(900, 100));
    Message wrong_type = message_of(BehaviourStatus);
    wrong_type.set_string("behaviourId", "7");
    wrong_type.set_string("behaviourStatus", "Success");
    from_below(empty_building);
    from_below(wrong_type);
    from_below(scouted);
    tiny.game.step(); // a fresh frame: no draw calls yet

    // Each of the first two updates throws on the next message; the scout message behind them is
    // handled only on the third.
    EXPECT_THROW(executive.update(), std::runtime_error);
    // The throwing message is consumed and lost; the two behind it stay in the inbox.
    EXPECT_EQ(hub.pending(&executive), 2);
    // Stepping cleared the draw calls, so no text shows that the update stopped before drawing.
    EXPECT_TRUE(screen_texts(tiny.game).empty()) << "the rest of the update did not run";
    EXPECT_THROW(executive.update(), boost::bad_any_cast);
    EXPECT_TRUE(contains(agent_log_messages(dir), "Bad cast with key behaviourId"));
    // The scouted location is still unknown until its own message is handled.
    EXPECT_TRUE(WorldState::instance().scout_locations().empty());

    executive.update();
    EXPECT_EQ(WorldState::instance().scout_locations(), std::vector<Position>{Position(900, 100)});
    EXPECT_TRUE(contains(agent_log_messages(dir), "GLOBAL: Added a scouted location!"));
}

TEST_F(ExecutiveGame, ANewPlanIsReadUnderItsGuard) {
    start_harvesting();
    // The expected texts keep the spelling the executive prints.
    const std::string no_plan = "ERROR: Executive recieved message 'NewPlan' without key 'plan'";
    const std::string still_executing = "WARNING: Executive recieved plan while one was still executing";
    Message wrong_type = message_of(NewPlan);
    wrong_type.set("plan", PlanItem());
    // A missing "plan" and a "plan" of the wrong type print the same error, and message 5 queued
    // behind it is still handled.
    for (const Message& bad : {message_of(NewPlan), wrong_type}) {
        const size_t printed_before = tiny.game.printed_lines().size();
        from_planner(bad);
        from_below(message_of(5));
        executive.update();
        const std::vector<std::string> lines = printed_texts(tiny.game);
        const std::vector<std::string> new_lines(lines.begin() + static_cast<long>(printed_before),
                                                 lines.end());
        EXPECT_TRUE(contains(new_lines, no_plan));
        EXPECT_TRUE(contains(new_lines, "WARNING: Executive recieved unknown message with id: 5"))
            << "the messages behind it are still handled";
        EXPECT_TRUE(executive.executor.items().empty());
    }

    // A plan that arrives while items are ready is appended all the same.
    tiny.game.set_resources(tiny.me(), 0, 0);
    executive.executor.set_items({item_of(PlanItem::SCOUT, 901)});
    // A plan of one DEFEND becomes two items, DEFEND and then ATTACK.
    from_planner(plan_of({item_of(PlanItem::DEFEND)}));
    executive.update();
    EXPECT_TRUE(contains(printed_texts(tiny.game), still_executing));
    ASSERT_EQ(executive.executor.items().size(), 2u)
        << "the scout went; the defend and its closing attack stay";
    EXPECT_EQ(executive.executor.items()[0].kind, PlanItem::DEFEND);
    EXPECT_EQ(executive.executor.items()[1].kind, PlanItem::ATTACK);
}

TEST_F(ExecutiveGame, ABehaviourStatusReturnsTheLentUnitsAndReleasesOrDropsTheWaiters) {
    struct Case {
        const char* status;
        std::vector<int> items_left;
    } cases[] = {
        {"Success", {11, 12, 13}}, {"Failure", {13}}, // 12 waited for 11, which waited for 10
    };
    start_harvesting();
    Unit* zealot = own(UnitTypes::Protoss_Zealot, 20, 20);
    // The Zealot is taken out of idle, so only the status reply can bring it back.
    executive.units.idle.remove(zealot);
    // The returned group holds this probe as well, yet only the Zealot is expected to become idle.
    Unit* builder = own_probes().front(); // harvesting again already
    for (const Case& c : cases) {
        executive.executor.set_items({item_of(PlanItem::DEFEND, 11, 10), item_of(PlanItem::DEFEND, 12, 11),
                                      item_of(PlanItem::DEFEND, 13, 99)});
        // Assignment 14 also holds the Zealot but belongs to another id; it must survive.
        executive.units.assigned = {{10, group_of({zealot, builder})}, {14, MyUnitGroup(zealot)}};
        // A status for an id nobody waits for and nothing was lent for changes nothing.
        from_below(status_of(77, "Success"));
        from_below(status_of(10, c.status));
        // One call works through the whole inbox: the status for 77 first, then the one for 10.
        executive.handle_message();

        EXPECT_EQ(ids_of(executive.executor.items()), c.items_left) << c.status;
        for (const PlanItem& item : executive.executor.items()) {
            EXPECT_NE(item.waits_for, 10) << c.status;
        }
        EXPECT_EQ(executive.units.idle.units, std::vector<Unit*>{zealot}) << c.status;
        EXPECT_EQ(executive.units.assigned.count(10), 0u) << c.status;
        EXPECT_EQ(executive.units.assigned.count(14), 1u) << c.status;
        EXPECT_EQ(contains(agent_log_messages(dir), "WARNING: Item 10 failed, 2 items waiting on it dropped"),
                  std::string(c.status) == "Failure")
            << c.status;
        // idle is cleared so the next case starts with no idle units.
        executive.units.idle = MyUnitGroup();
    }
}

TEST_F(ExecutiveGame, ACompletedBuildingOpensTheSiteItsKindCallsFor) {
    start_harvesting();
    Unit* assimilator = tiny.building(tiny.me(), UnitTypes::Protoss_Assimilator, 20, 20);
    Unit* nexus = tiny.building(tiny.me(), UnitTypes::Protoss_Nexus, 40, 40);
    Unit* pylon = tiny.building(tiny.me(), UnitTypes::Protoss_Pylon, 30, 30);
    // A mineral field near the new Nexus, so its site has minerals to harvest.
    tiny.game.spawn(tiny.neutral(), UnitTypes::Resource_Mineral_Field, Position(40 * 32 - 100, 40 * 32));
    const std::vector<Unit*> probes = own_probes();

    struct Case {
        Unit* building;
        size_t sites;
        std::vector<int> messages;
    } cases[] = {
        {pylon, 1, {}},
        {assimilator, 2, {WithdrawUnits, WithdrawUnits, WithdrawUnits, SpawnBehaviour}},
        {nexus, 3, {SpawnBehaviour}}, // no site has workers to spare
    };
    for (const Case& c : cases) {
        Message completed = message_of(BuildingCompleted);
        completed.set("building", MyUnitGroup(c.building));
        from_below(completed);
        executive.handle_message();
        const std::string line = "Completed building " + c.building->getType().getName();
        EXPECT_TRUE(contains(agent_log_messages(dir), line));
        EXPECT_TRUE(contains(printed_texts(tiny.game), line));
        EXPECT_EQ(executive.resources.sites.size(), c.sites) << line;
        EXPECT_EQ(ids_of(sent_down()), c.messages) << line;
    }
    const ResourceSite& gas = executive.resources.sites[1];
    EXPECT_TRUE(gas.is_gas);
    EXPECT_EQ(gas.position, assimilator->getPosition());
    EXPECT_EQ(gas.minerals.units, std::vector<Unit*>{assimilator});
    EXPECT_EQ(gas.harvesters.units, std::vector<Unit*>(probes.begin(), probes.begin() + 3));
    // The first three probes moved to gas; the fourth stays on minerals.
    EXPECT_EQ(executive.resources.sites[0].harvesters.units, std::vector<Unit*>{probes[3]});
    const ResourceSite& expansion = executive.resources.sites[2];
    EXPECT_FALSE(expansion.is_gas);
    EXPECT_EQ(expansion.position, nexus->getPosition());
}

TEST_F(ExecutiveGame, WorkersOfADestroyedAssimilatorGoBackToTheMinerals) {
    start_harvesting();
    Unit* assimilator = tiny.building(tiny.me(), UnitTypes::Protoss_Assimilator, 20, 20);
    Message completed = message_of(BuildingCompleted);
    completed.set("building", MyUnitGroup(assimilator));
    from_below(completed);
    executive.update();
    sent_down();
    const std::vector<Unit*> gas_workers = executive.resources.sites[1].harvesters.units;
    ASSERT_EQ(gas_workers.size(), 3u);

    executive.update();
    // A standing assimilator is checked each update but not emptied.
    EXPECT_TRUE(sent_down().empty()) << "a standing assimilator keeps its workers";

    tiny.game.kill(assimilator);
    executive.update();
    EXPECT_EQ(executive.resources.sites[1].harvesters.size(), 0u);
    EXPECT_EQ(executive.resources.sites[0].harvesters.size(), 4u);
    const std::vector<Message> messages = sent_down();
    // One WithdrawUnits and GiveUnits pair per gas worker, each handing the worker to the home
    // site.
    EXPECT_EQ(ids_of(messages), (std::vector<int>{WithdrawUnits, GiveUnits, WithdrawUnits, GiveUnits,
                                                  WithdrawUnits, GiveUnits}));
    EXPECT_EQ(messages[1].get_as<int>("behaviour_id"), executive.resources.sites[0].behaviour_id);
    EXPECT_TRUE(contains(agent_log_messages(dir),
                         "WARNING: The assimilator of site 1 is gone; its 3 workers go back to minerals"));

    executive.update();
    // The loss is handled once; later updates send nothing.
    EXPECT_TRUE(sent_down().empty()) << "once";
}

TEST_F(ExecutiveGame, DrawsThePlanThePoolsAndTheIncome) {
    start_harvesting();
    tiny.game.set_resources(tiny.me(), 0, 0);
    PlanItem gateway = build_of(UnitTypes::Protoss_Gateway, 3, 1);
    // Due 40 frames on; after the step the plan shows 39.
    gateway.wait_until = tiny.game.getFrameCount() + 40;
    executive.executor.set_items(
        {build_of(UnitTypes::Protoss_Pylon, 1), train_of(UnitTypes::Protoss_Zealot, 1, 2), gateway});
    WorldState& world = WorldState::instance();
    world.record_income(0, world.income().last_minerals + 1440, world.income().last_gas + 720);
    tiny.game.step();

    executive.update();
    std::vector<sim::DrawCall> plan_lines;
    for (const sim::DrawCall& call : tiny.game.draw_calls()) {
        if (call.kind == sim::DrawCall::TextScreen && call.x1 == 5) {
            plan_lines.push_back(call);
        }
    }
    // The plan lines are drawn at x 5, 8 pixels apart, starting at y 5.
    ASSERT_EQ(plan_lines.size(), 3u);
    EXPECT_EQ(plan_lines[0].y1, 5);
    EXPECT_EQ(plan_lines[1].y1, 13);
    EXPECT_EQ(plan_lines[2].y1, 21);
    EXPECT_EQ(plan_lines[0].text, "0: Build Protoss Pylon [-1] [-1] [100, 0, -8]");
    EXPECT_EQ(plan_lines[1].text, "1: Train Protoss Zealot [-1] [-1] [200, 0, -6]");
    EXPECT_EQ(plan_lines[2].text, "2: Build Protoss Gateway [1] [39] [350, 0, -6]");
    const std::vector<std::string> texts = screen_texts(tiny.game);
    EXPECT_TRUE(contains(texts, "X: 0"));
    EXPECT_TRUE(contains(texts, "1.00, 0.50"));
    for (const sim::DrawCall& call : tiny.game.draw_calls()) {
        if (call.text == "1.00, 0.50") {
            EXPECT_EQ(std::make_pair(call.x1, call.y1), std::make_pair(450, 15));
        }
    }
    // The key that names those numbers, at the bottom of the screen, each line on it whole.
    std::vector<sim::DrawCall> key;
    for (const sim::DrawCall& call : tiny.game.draw_calls()) {
        if (call.kind == sim::DrawCall::TextScreen && call.y1 >= 452) {
            key.push_back(call);
        }
    }
    ASSERT_EQ(key.size(), 3u);
    EXPECT_EQ(key[0].text.rfind("top left, the plan: item: kind [item it waits for] [frames until due]", 0),
              0u);
    for (const sim::DrawCall& line : key) {
        // Each line must fit the 640 by 480 screen, taking 6 pixels per character and 8 per line.
        EXPECT_LE(line.x1 + 6 * static_cast<int>(line.text.size()), 640) << line.text;
        EXPECT_LE(line.y1 + 8, 480) << line.text;
    }
}

} // namespace
