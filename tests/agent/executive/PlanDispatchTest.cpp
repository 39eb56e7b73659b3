/*
 * Drives the executive through whole plans and single requests. The tests check what it sends down
 * to the layer below and up to the planner, what it reserves in WorldState, what it logs and
 * prints, and how units move between the idle pool, the harvesting sites and lent behaviours. The
 * ExecutiveGame tests call start_harvesting before anything else. The table tests build a fresh
 * ExecutiveWorld for each case. Reservations are read back through the WorldState singleton.
 */
#include "executive/Executive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ExecutiveFixture.h"

using namespace vorn;
using namespace executive_test;
using namespace testsupport;
using BWAPI::Position;
using BWAPI::Unit;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

long count_of(const std::vector<std::string>& lines, const std::string& text) {
    return std::count(lines.begin(), lines.end(), text);
}

// Pairs the reserved minerals and gas so one EXPECT_EQ compares both, and the operator<< below
// prints them as {minerals, gas} on failure.
struct Reserved {
    int minerals;
    int gas;
    bool operator==(const Reserved& other) const { return minerals == other.minerals && gas == other.gas; }
};

Reserved reserved() {
    return {WorldState::instance().reserved_minerals(), WorldState::instance().reserved_gas()};
}

std::ostream& operator<<(std::ostream& out, const Reserved& r) {
    return out << "{" << r.minerals << ", " << r.gas << "}";
}

TEST_F(ExecutiveGame, APlanIsDispatchedOneItemPerFrameUntilItIsFinished) {
    start_harvesting(); // its update found no plan and asked for one
    // Log lines written before the plan arrived are counted here so that the counts checked at the
    // end cover only this plan's frames.
    const size_t log_before = agent_log_messages(dir).size();
    tiny.game.set_resources(tiny.me(), 1000, 0);
    Unit* zealot = own(UnitTypes::Protoss_Zealot, 20, 20);
    tiny.unit_on_tile(tiny.them(), UnitTypes::Terran_Marine, 21, 20);
    // Two items: a Pylon and a Probe train with count 2, which the executive turns into one item
    // per probe.
    from_planner(plan_of({build_of(UnitTypes::Protoss_Pylon), train_of(UnitTypes::Protoss_Probe, 2)}));

    // Frame 1: the plan is preprocessed (a closing attack waits for the last probe) and the
    // Pylon goes.
    executive.update();
    std::vector<Message> messages = sent_down();
    ASSERT_EQ(ids_of(messages), (std::vector<int>{WithdrawUnits, SpawnBehaviour}))
        << "the worker is withdrawn once";
    const Message& build = messages[1];
    const int pylon_id = build.get_as<int>("behaviourId");
    const std::vector<PlanItem> items = executive.executor.items();
    // After the Pylon leaves, the list holds three items whose ids follow the Pylon's: the two
    // single probes and an attack added at the end, waiting on the second probe.
    ASSERT_EQ(ids_of(items), (std::vector<int>{pylon_id + 1, pylon_id + 2, pylon_id + 3}));
    const int last_probe_id = items[1].id;
    EXPECT_EQ(items[2].kind, PlanItem::ATTACK);
    EXPECT_EQ(items[2].waits_for, last_probe_id);
    EXPECT_EQ(build.get_string("behaviour"), "build");
    EXPECT_EQ(build.get_as<BWAPI::UnitType>("type"), UnitTypes::Protoss_Pylon);
    EXPECT_EQ(build.get_as<Position>("location"), BWAPI::Positions::Unknown);
    const MyUnitGroup worker = build.get_as<MyUnitGroup>("worker");
    ASSERT_EQ(worker.size(), 1u);
    EXPECT_EQ(messages[0].get_as<MyUnitGroup>("unit").units, worker.units) << "withdrawn before the spawn";
    EXPECT_EQ(executive.units.assigned[pylon_id].units, worker.units);
    EXPECT_FALSE(executive.units.idle.contains(worker.at(0)));
    // The Pylon's 100 minerals are reserved once, when its build is spawned.
    EXPECT_EQ(reserved(), (Reserved{100, 0}));

    // Frames 2 and 3: one probe each, at the Nexus.
    for (int probe = 0; probe < 2; ++probe) {
        executive.update();
        messages = sent_down();
        ASSERT_EQ(ids_of(messages), std::vector<int>{SpawnBehaviour});
        EXPECT_EQ(messages[0].get_as<int>("behaviourId"), items[static_cast<size_t>(probe)].id);
        EXPECT_EQ(messages[0].get_string("behaviour"), "train");
        EXPECT_EQ(messages[0].get_as<BWAPI::UnitType>("unit"), UnitTypes::Protoss_Probe);
        EXPECT_EQ(messages[0].get_as<MyUnitGroup>("producer").units, std::vector<Unit*>{own_nexus()});
    }
    // 100 for the Pylon plus 50 for each of the two probes gives 200; the Pylon's reservation is
    // still counted while its build is under way.
    EXPECT_EQ(reserved(), (Reserved{200, 0}));

    // The attack waits for the last probe: nothing goes and the plan is not finished.
    executive.update();
    EXPECT_TRUE(sent_down().empty());
    EXPECT_TRUE(sent_up().empty());

    // Reporting success for the last probe releases the attack that waited on it, so the next
    // update dispatches it.
    from_below(status_of(last_probe_id, "Success"));
    executive.update();
    messages = sent_down();
    ASSERT_EQ(ids_of(messages), (std::vector<int>{WithdrawUnits, SpawnBehaviour}));
    EXPECT_EQ(messages[0].get_as<MyUnitGroup>("unit").units, std::vector<Unit*>{zealot})
        << "the own army only";
    EXPECT_EQ(messages[1].get_string("behaviour"), "attackBase");
    EXPECT_EQ(messages[1].get_as<int>("behaviourId"), items[2].id);
    EXPECT_EQ(messages[1].get_as<Position>("position"),
              Position(tiny.them()->getStartLocation()) + Position(64, 48))
        << "the depot site at the only start nobody has looked at";
    EXPECT_EQ(messages[1].get_as<MyUnitGroup>("unit").units, std::vector<Unit*>{zealot});
    EXPECT_TRUE(sent_up().empty());

    // The list is empty: every frame asks for the next plan.
    for (int frame = 0; frame < 2; ++frame) {
        executive.update();
        const std::vector<Message> up = sent_up();
        ASSERT_EQ(ids_of(up), std::vector<int>{PlanFinished});
        EXPECT_EQ(up[0].get_string("planFinished"), "Plan id?");
    }
    std::vector<std::string> log = agent_log_messages(dir);
    log.erase(log.begin(), log.begin() + static_cast<long>(log_before));
    // Four dispatches: the Pylon, two probes and the attack; each of the two empty frames logs
    // once that the plan is empty and once that a new one was requested.
    EXPECT_EQ(count_of(log, "PE has next true"), 4);
    EXPECT_EQ(count_of(log, "INFO: plan empty"), 2);
    EXPECT_EQ(count_of(log, "INFO: requested new plan"), 2);

    // The builder comes back to the pool when its behaviour ends, and goes harvesting.
    from_below(status_of(pylon_id, "Success"));
    executive.update();
    // Assignments are keyed by behaviour id, so the Pylon's id no longer maps to a group once its
    // success is handled.
    EXPECT_EQ(executive.units.assigned.count(pylon_id), 0u);
    EXPECT_TRUE(executive.resources.sites[0].harvesters.contains(worker.at(0)));
}

TEST_F(ExecutiveGame, AtTheSupplyCapNoUnitHoldsThePlanAndTheAttackStillGoes) {
    start_harvesting();
    // 200 of 200 supply: a Nexus and 24 Pylons provide more than the cap, four probes and 98
    // Zealots use it all.
    for (int pylon = 0; pylon < 24; ++pylon) {
        own(UnitTypes::Protoss_Pylon, 2 + 3 * (pylon % 12), 30 + 3 * (pylon / 12));
    }
    for (int zealot = 0; zealot < 98; ++zealot) {
        own(UnitTypes::Protoss_Zealot, 40, 40);
    }
    tiny.game.set_resources(tiny.me(), 1000, 0);
    // Supply is counted in half units. Four probes at 2 and 98 Zealots at 4 make 8 + 392 = 400.
    // The Nexus's 18 plus 24 Pylons at 16 make 402, capped at 400.
    ASSERT_EQ(tiny.me()->supplyTotal(), 400);
    ASSERT_EQ(tiny.me()->supplyUsed(), 400);

    // A unit listed before the cap was reached can never be trained: it leaves the plan, the
    // attack that waited on it goes, and the next plan is asked for.
    executive.executor.set_items({train_of(UnitTypes::Protoss_Probe, 1, 1), item_of(PlanItem::ATTACK, 2, 1)});
    executive.update();
    EXPECT_TRUE(contains(printed_texts(tiny.game),
                         "WARNING: Train Protoss Probe can never be carried out, item 1 dropped with 0 items "
                         "waiting on it"));
    EXPECT_EQ(spawns(sent_down()).at(0).get_string("behaviour"), "attackBase");
    EXPECT_TRUE(executive.executor.items().empty());
    executive.update();
    // The list emptied in the previous update, so this one only asks the planner for a plan.
    EXPECT_EQ(ids_of(sent_up()), std::vector<int>{PlanFinished});

    // A new plan leaves its units and Pylons out: its attack goes at once (the first one is
    // over).
    from_below(status_of(2, "Success"));
    // Without the success of attack 2 just reported, that attack would still count as under way,
    // and the new attack would hand units to it rather than spawn, as the next test shows.
    from_planner(plan_of({train_of(UnitTypes::Protoss_Probe), build_of(UnitTypes::Protoss_Pylon)}));
    executive.update();
    EXPECT_TRUE(contains(printed_texts(tiny.game), "Skipping unit beyond the supply cap"));
    EXPECT_TRUE(contains(printed_texts(tiny.game), "Skipping excessive pylon"));
    const std::vector<Message> attack = spawns(sent_down());
    // Only the attack spawns: the Probe is skipped for supply and the Pylon as excessive, so
    // neither produces a spawn.
    ASSERT_EQ(attack.size(), 1u);
    EXPECT_EQ(attack[0].get_string("behaviour"), "attackBase");
}

TEST_F(ExecutiveGame, AnAttackUnderWayIsJoinedByTheArmyNotInItUntilItEnds) {
    start_harvesting();
    Unit* first = own(UnitTypes::Protoss_Zealot, 20, 20);
    // Replaces the plan with one attack item of the given id, runs one update and returns what
    // went down, so each call is one frame.
    const auto attack_now = [&](int id) {
        executive.executor.set_items({item_of(PlanItem::ATTACK, id)});
        executive.update();
        return sent_down();
    };
    std::vector<Message> messages = attack_now(1);
    ASSERT_EQ(spawns(messages).size(), 1u);
    EXPECT_EQ(spawns(messages)[0].get_as<MyUnitGroup>("unit").units, std::vector<Unit*>{first});

    Unit* second = own(UnitTypes::Protoss_Zealot, 21, 20);
    messages = attack_now(2);
    // Attack 1 is still under way, so the new Zealot is withdrawn from the pool and given to
    // behaviour 1 instead of spawning attack 2.
    ASSERT_EQ(ids_of(messages), (std::vector<int>{WithdrawUnits, GiveUnits}));
    EXPECT_EQ(messages[0].get_as<MyUnitGroup>("unit").units, std::vector<Unit*>{second});
    EXPECT_EQ(messages[1].get_as<int>("behaviour_id"), 1);
    EXPECT_EQ(messages[1].get_as<MyUnitGroup>("units").units, std::vector<Unit*>{second});
    EXPECT_TRUE(attack_now(3).empty()) << "the whole army is in it";

    from_below(status_of(1, "Success"));
    messages = attack_now(4);
    ASSERT_EQ(spawns(messages).size(), 1u) << "the attack is over: a new one";
    EXPECT_EQ(spawns(messages)[0].get_as<int>("behaviourId"), 4);
    // With attack 1 finished, both Zealots are free again and go into the new attack 4 together.
    EXPECT_EQ(spawns(messages)[0].get_as<MyUnitGroup>("unit").units, (std::vector<Unit*>{first, second}));

    // The reactive layer refused that one (reported under its id): the next starts afresh
    // instead of sending units to an attack that does not exist.
    from_below(status_of(4, "Failure"));
    executive.update();
    // The failure of the current attack sets attack_id back to -1, after which attack 5 spawns
    // instead of receiving units.
    EXPECT_EQ(executive.attack_id, -1);
    messages = attack_now(5);
    ASSERT_EQ(spawns(messages).size(), 1u) << "a new attack, not units given to attack 4";
    EXPECT_EQ(spawns(messages)[0].get_as<int>("behaviourId"), 5);
}

// Items that release their waiters when they are dispatched, each as the only item before
// its waiter.
TEST(PlanDispatch, EveryKindIsCarriedOutAndReleasesItsWaiters) {
    // Each case names the item to dispatch, a setup run before it, the message ids expected below,
    // the spawned behaviour's name if there is one, and a line that must appear on screen if there
    // is one.
    struct Case {
        const char* what;
        PlanItem item;
        std::function<void(ExecutiveWorld&)> prepare;
        std::vector<int> messages;
        const char* behaviour;
        const char* line; // printed or logged
    } cases[] = {
        {"scout",
         item_of(PlanItem::SCOUT, 1),
         [](ExecutiveWorld&) {},
         // The site lets the worker go, withdrawn once.
         {WithdrawUnits, SpawnBehaviour},
         "scoutBaseLocation",
         nullptr},
        {"defend",
         item_of(PlanItem::DEFEND, 1),
         [](ExecutiveWorld&) {},
         {},
         nullptr,
         "WARNING: Unimplemented behaviour"},
        {"unknown kind",
         item_of(static_cast<PlanItem::Kind>(9), 1),
         [](ExecutiveWorld&) {},
         {},
         nullptr,
         "WARNING: Unimplemented behaviour"},
        {"expand without a known base location",
         item_of(PlanItem::EXPAND, 1),
         [](ExecutiveWorld& world) { world.tiny.game.set_resources(world.tiny.me(), 400, 0); },
         {},
         nullptr,
         "WARNING: No expansion location left, expansion 1 skipped"},
        {"upgrade",
         upgrade_of(BWAPI::UpgradeTypes::Protoss_Ground_Weapons),
         [](ExecutiveWorld& world) {
             world.own(UnitTypes::Protoss_Forge, 20, 20);
             world.tiny.game.set_resources(world.tiny.me(), 100, 100);
         },
         {},
         nullptr,
         nullptr},
    };
    for (Case& c : cases) {
        ExecutiveWorld world;
        world.start_harvesting();
        c.prepare(world);
        // Every case puts the item at id 1 ahead of a DEFEND 2 that waits on it. One update must
        // then dispatch item 1 and clear the waiter's waits_for to -1, whatever the kind's
        // outcome, including a warning or a skipped expansion.
        c.item.id = 1;
        world.executive.executor.set_items({c.item, item_of(PlanItem::DEFEND, 2, 1)});

        world.executive.update();
        EXPECT_EQ(ids_of(world.executive.executor.items()), std::vector<int>{2}) << c.what;
        EXPECT_EQ(world.executive.executor.items().at(0).waits_for, -1) << c.what << ": released";
        const std::vector<Message> messages = world.sent_down();
        EXPECT_EQ(ids_of(messages), c.messages) << c.what;
        if (c.behaviour) {
            const Message spawn = spawns(messages).at(0);
            EXPECT_EQ(spawn.get_string("behaviour"), c.behaviour) << c.what;
            EXPECT_EQ(spawn.get_as<int>("behaviourId"), 1) << c.what;
        }
        if (c.line) {
            EXPECT_TRUE(contains(printed_texts(world.tiny.game), c.line)) << c.what;
        }
        // No kind here leaves a reservation: the scout and the unimplemented kinds cost nothing,
        // the expansion is skipped despite 400 minerals, and the upgrade is ordered on the spot.
        EXPECT_EQ(reserved(), (Reserved{0, 0})) << c.what;
    }
}

TEST_F(ExecutiveGame, AScoutGetsOneWorkerAndEveryTarget) {
    start_harvesting();
    executive.executor.set_items({item_of(PlanItem::SCOUT, 1)});
    executive.update();
    const Message spawn = spawns(sent_down()).at(0);
    // The scout receives, as one vector and in the same order, the whole target list that
    // WorldState::scout_targets returns.
    EXPECT_EQ(spawn.get_as<std::vector<Position>>("position"), WorldState::scout_targets());
    const MyUnitGroup scout = spawn.get_as<MyUnitGroup>("unit");
    ASSERT_EQ(scout.size(), 1u);
    EXPECT_FALSE(executive.resources.sites[0].harvesters.contains(scout.at(0)));
    EXPECT_EQ(executive.units.assigned.count(1), 0u) << "a scout is not lent";
}

TEST_F(ExecutiveGame, AnUpgradeIsOrderedAtOnceOrDropsItsWaiters) {
    start_harvesting();
    const BWAPI::UpgradeType weapons = BWAPI::UpgradeTypes::Protoss_Ground_Weapons;
    struct Case {
        const char* what;
        bool forge;
        int minerals;
        bool released;
        const char* line;
    } cases[] = {
        {"no upgrader", false, 1000, false,
         "WARNING: No building to upgrade Protoss Ground Weapons, item 5 dropped"},
        {"refused", true, 0, false, "WARNING: Upgrade Protoss Ground Weapons refused, item 5 dropped"},
        {"ordered", true, 1000, true, nullptr},
    };
    // The cases share one executive and run in order. Without a Forge the request fails; then one
    // Forge is added and kept, first with no money and then with 1000 of each resource.
    for (const Case& c : cases) {
        if (c.forge && executive.buildings.completed.of_type(UnitTypes::Protoss_Forge).size() == 0) {
            own(UnitTypes::Protoss_Forge, 20, 20);
        }
        tiny.game.set_resources(tiny.me(), c.minerals, c.minerals);
        // Item 6 waits on item 5, the id the upgrade request carries; it is kept only when the
        // upgrade is ordered, and is dropped along with item 5 otherwise.
        executive.executor.set_items({item_of(PlanItem::DEFEND, 6, 5)});
        executive.request_upgrade(weapons.getID(), 5);
        EXPECT_EQ(executive.executor.items().size(), c.released ? 1u : 0u) << c.what;
        if (c.line) {
            EXPECT_TRUE(contains(agent_log_messages(dir), c.line)) << c.what;
        }
    }
    // Only the last case ordered the upgrade, so the one Forge ends up researching.
    EXPECT_TRUE(executive.buildings.completed.of_type(UnitTypes::Protoss_Forge).at(0)->isUpgrading());
    EXPECT_TRUE(sent_down().empty()) << "no behaviour carries an upgrade";
}

TEST(PlanDispatch, ARequestThatNoBehaviourCouldCarryReservesNothingAndDropsItsWaiters) {
    struct Case {
        const char* what;
        std::function<void(ExecutiveWorld&)> request;
        const char* warning;
        bool drops_waiters;
    } cases[] = {
        {"train without an own producer",
         [](ExecutiveWorld& world) { world.executive.request_train(UnitTypes::Protoss_Dragoon, 5); },
         "WARNING: No building to train Protoss Dragoon, item 5 dropped", true},
        {"build without a worker",
         [](ExecutiveWorld& world) {
             for (Unit* probe : world.own_probes()) {
                 world.tiny.game.kill(probe);
             }
             world.executive.request_build(UnitTypes::Protoss_Gateway, 5, BWAPI::Positions::Unknown);
         },
         "WARNING: No worker to build Protoss Gateway, item 5 dropped", true},
        {"scout without a worker",
         [](ExecutiveWorld& world) {
             for (Unit* probe : world.own_probes()) {
                 world.tiny.game.kill(probe);
             }
             world.executive.request_scout(5, {Position(100, 100)});
         },
         "WARNING: No worker to scout with, item 5 skipped", false},
    };
    for (const Case& c : cases) {
        ExecutiveWorld world;
        world.start_harvesting();
        // Both resources are plentiful, so any failure comes from the missing producer or worker,
        // not from cost.
        world.tiny.game.set_resources(world.tiny.me(), 1000, 1000);
        // Item 6 waits on 5 and item 7 on 6, while scout 8 waits on nothing: a dropped request
        // takes 6 and 7 with it through the chain, while a skipped scout leaves all three.
        world.executive.executor.set_items(
            {item_of(PlanItem::DEFEND, 6, 5), item_of(PlanItem::DEFEND, 7, 6), item_of(PlanItem::SCOUT, 8)});
        c.request(world);
        EXPECT_TRUE(world.sent_down().empty()) << c.what << ": no spawn that could only throw";
        EXPECT_EQ(reserved(), (Reserved{0, 0})) << c.what;
        EXPECT_EQ(ids_of(world.executive.executor.items()),
                  c.drops_waiters ? std::vector<int>{8} : (std::vector<int>{6, 7, 8}))
            << c.what;
        EXPECT_TRUE(contains(agent_log_messages(world.dir), c.warning)) << c.what;
        EXPECT_TRUE(contains(printed_texts(world.tiny.game), c.warning)) << c.what;
        // After a request that could not be carried out, nothing stays lent under id 5.
        EXPECT_EQ(world.executive.units.assigned.count(5), 0u) << c.what;
    }
}

TEST_F(ExecutiveGame, ATrainRequestReservesThePriceOnceAtTheProducerThatIsFreeFirst) {
    start_harvesting();
    tiny.game.set_resources(tiny.me(), 1000, 1000);
    Unit* busy = own(UnitTypes::Protoss_Gateway, 20, 20);
    Unit* free = own(UnitTypes::Protoss_Gateway, 30, 20);
    ASSERT_TRUE(busy->train(UnitTypes::Protoss_Zealot));
    // Starting the Zealot spends from the stock, so the stock is refilled to keep the Dragoon
    // affordable.
    tiny.game.set_resources(tiny.me(), 1000, 1000);

    executive.request_train(UnitTypes::Protoss_Dragoon, 5);
    const std::vector<Message> messages = sent_down();
    ASSERT_EQ(ids_of(messages), std::vector<int>{SpawnBehaviour});
    EXPECT_EQ(messages[0].get_as<MyUnitGroup>("producer").units, std::vector<Unit*>{free});
    // The Dragoon's price, 125 minerals and 50 gas, is reserved once for the single spawned train.
    EXPECT_EQ(reserved(), (Reserved{125, 50}));
    EXPECT_EQ(executive.units.assigned.count(5), 0u) << "nothing is lent for a train request";
}

} // namespace
