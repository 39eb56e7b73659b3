/*
 * Drives the reactive layer through ReactiveGame: a test queues messages with send(), and frame()
 * steps the game and runs the layer's update. The test then checks the behaviour tree drawn on
 * screen, the top-level behaviours and their units, the status messages received back, and the
 * log. The setups cover spawning, giving units before a behaviour's first tick, withdrawing units
 * from every behaviour that holds them, and unknown messages. They also cover a malformed message
 * whose bad cast throws out of update() while the messages queued after it wait for the next
 * frame. Mine and group_of only build the units these requests name.
 */
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <functional>
#include <string>
#include <vector>

#include "ReactiveGame.h"
#include "support/Reserve.h"

using BWAPI::Position;
using BWAPI::Unit;
using reactivetest::ReactiveGame;
using vorn::Message;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// Three probes by a nexus with two mineral fields.
struct Mine {
    // Places the Nexus at tile (10, 10), two fields at x = 4 on rows 9 and 12, and the probes side
    // by side on row 14 at x = 9, 10 and 11, so probes[0..2] keep that order.
    explicit Mine(ReactiveGame& r) {
        r.game.building(r.game.me(), Types::Protoss_Nexus, 10, 10);
        fields.add(r.game.building(r.game.neutral_player(), Types::Resource_Mineral_Field, 4, 9));
        fields.add(r.game.building(r.game.neutral_player(), Types::Resource_Mineral_Field, 4, 12));
        for (int i = 0; i < 3; ++i) {
            probes.push_back(r.game.unit(r.game.me(), Types::Protoss_Probe, 9 + i, 14));
        }
    }
    // Passed whole as the fields of every harvest request in these tests.
    MyUnitGroup fields;
    std::vector<Unit*> probes;
};

// Holds the units in the order given, which matters because tests compare a behaviour's units
// vector element by element; MyUnitGroup(unit) is used where a single unit is meant.
MyUnitGroup group_of(std::vector<Unit*> units) {
    MyUnitGroup group;
    group.units = std::move(units);
    return group;
}

} // namespace

// With nothing sent, the root is the only line drawn, shown with id -1, and no message comes back.
TEST(ReactiveLayer, AnEmptyFrameDrawsOnlyTheRootsLine) {
    ReactiveGame r(20, 20);
    r.frame();
    EXPECT_EQ(r.screen_texts(), (std::vector<std::string>{"440 25 struct vorn::RootBehaviour: -1"}));
    EXPECT_TRUE(r.received.empty());
}

TEST(ReactiveLayer, ASpawnBecomesABehaviourUnderTheRootAndItsEndComesBackAsItsStatus) {
    ReactiveGame r(40, 40);
    r.game.building(r.game.me(), Types::Protoss_Nexus, 2, 2);
    Unit* gateway = r.game.building(r.game.me(), Types::Protoss_Gateway, 10, 2);
    Unit* zealot = r.game.unit(r.game.me(), Types::Protoss_Zealot, 20, 20);
    // The reservation equals the zealot's price, and it is back at 0 once the frame has run, so
    // starting the train settles exactly that amount.
    r.game.game().set_resources(r.game.me(), 500, 0);
    testsupport::set_reserved(Types::Protoss_Zealot.mineralPrice(), 0);
    // Id 7 is a reported request: its status must come back when the train ends.
    r.send(reactivetest::train(7, MyUnitGroup(gateway), Types::Protoss_Zealot));
    // As the executive rallies: the id -1 asks for no report.
    r.send(reactivetest::move_to(-1, MyUnitGroup(zealot), Position(35 * 32, 35 * 32)));

    r.frame();
    // The children are drawn one level below the root, in the order their spawns were sent; each
    // lower line's first number is 5 more and its second 8 more than the root's.
    EXPECT_EQ(r.screen_texts(), (std::vector<std::string>{"440 25 struct vorn::RootBehaviour: -1",
                                                          "445 33 Train: Protoss Zealot: 7",
                                                          "445 41 struct vorn::AttackMoveToBehaviour: -1"}));
    // The train already issued its command in the same frame that spawned it.
    EXPECT_TRUE(gateway->isTraining()) << "started before its first tick";
    EXPECT_EQ(r.game.world().reserved_minerals(), 0);

    // At most 3000 frames are allowed for both top-level behaviours to end.
    ASSERT_TRUE(r.play_until([&] { return r.top_level().empty(); }, 3000));
    EXPECT_EQ(r.status_of(7), "Success");
    // Exactly one status arrives, the train's; the -1 move ends without one.
    EXPECT_EQ(r.count_of(vorn::BehaviourStatus), 1) << "the move ended unreported";
}

TEST(ReactiveLayer, UnitsGivenInTheFrameOfTheSpawnReachTheBehaviourBeforeItsFirstTick) {
    ReactiveGame r(40, 40);
    Mine mine(r);
    // The harvest spawn and the give to its id 3 travel in one frame, so the give must be applied
    // after the spawn.
    r.send(reactivetest::harvest(3, MyUnitGroup(mine.probes[0]), mine.fields));
    r.send(reactivetest::give(3, MyUnitGroup(mine.probes[1])));
    // No behaviour has id 4, so this probe stays out of every behaviour, as the exact vector below
    // shows.
    r.send(reactivetest::give(4, MyUnitGroup(mine.probes[2]))) /* no such behaviour */;

    r.frame();
    ASSERT_EQ(r.top_level().size(), 1u);
    // The harvest's own probe comes first, then the given one, in the order the messages were
    // sent.
    EXPECT_EQ(r.top_level()[0].get()->units.units, (std::vector<Unit*>{mine.probes[0], mine.probes[1]}));
    // Within 5 more frames the given probe is gathering, so it was put to work and not merely
    // listed.
    ASSERT_TRUE(r.game.play_until([&] { return mine.probes[1]->isGatheringMinerals(); }, 5));
    EXPECT_TRUE(r.game.logged("adding unit to behaviour struct vorn::HarvestBehaviour"));
}

TEST(ReactiveLayer, WithdrawnUnitsLeaveEveryBehaviourThatHoldsThem) {
    ReactiveGame r(40, 40);
    Mine mine(r);
    r.game.game().set_resources(r.game.me(), 500, 0);
    const std::vector<Unit*> zealots{r.game.unit(r.game.me(), Types::Protoss_Zealot, 30, 30),
                                     r.game.unit(r.game.me(), Types::Protoss_Zealot, 31, 30)};
    // Probes 0 and 1 harvest while probe 0 is also named as the build's worker below, so one unit
    // is held by two top-level behaviours at once.
    r.send(reactivetest::harvest(3, group_of({mine.probes[0], mine.probes[1]}), mine.fields));
    // The pylon's price is set aside, as the executive would have done for this build request.
    testsupport::set_reserved(Types::Protoss_Pylon.mineralPrice(), 0);
    r.send(
        reactivetest::build(5, Types::Protoss_Pylon, MyUnitGroup(mine.probes[0]), Position(30 * 32, 5 * 32)));
    r.send(reactivetest::attack(6, group_of(zealots), Position(5 * 32, 35 * 32)));
    r.frame();
    // The top-level list keeps the order of the spawns: harvest, build, attack.
    ASSERT_EQ(r.top_level().size(), 3u);
    vorn::IBehaviour* harvest = r.top_level()[0].get();
    vorn::IBehaviour* attack = r.top_level()[2].get();

    // One worker shared by the harvest and the build, and one of the two zealots, are withdrawn
    // together.
    r.send(reactivetest::withdraw(group_of({mine.probes[0], zealots[0]})));
    r.frame();
    EXPECT_EQ(harvest->units.units, (std::vector<Unit*>{mine.probes[1]}));
    // The build's walk lost its only worker: the build ends, its price free again.
    EXPECT_EQ(r.status_of(5), "Failure");
    EXPECT_EQ(r.game.world().reserved_minerals(), 0);
    // Only the harvest and the attack are left once the failed build has gone.
    ASSERT_EQ(r.top_level().size(), 2u);
    // The attack's whole subtree (wrapper, sequence, gathering, the attack) lost it.
    vorn::IBehaviour* sequence = attack->children.at(0).get();
    const std::vector<vorn::IBehaviour*> attack_nodes{attack, sequence, sequence->children.at(0).get(),
                                                      sequence->children.at(1).get()};
    for (vorn::IBehaviour* node : attack_nodes) {
        EXPECT_EQ(node->units.units, (std::vector<Unit*>{zealots[1]})) << node->name();
    }
}

TEST(ReactiveLayer, AnUnknownMessageIdAndAnUnknownKindAreWarnedAndIgnored) {
    ReactiveGame r(20, 20);
    // A message whose id names no known kind, sent with no data at all.
    Message unknown;
    unknown.id = 5;
    r.send(unknown);
    r.frame();
    // The warning reaches both the agent log and the printed output, and it is the only entry
    // logged.
    EXPECT_EQ(testsupport::agent_log_messages(r.game.dir),
              (std::vector<std::string>{"WARN: Reactive: Unknown message id"}));
    EXPECT_TRUE(r.game.printed("WARN: Reactive: Unknown message id"));

    Unit* gateway = r.game.building(r.game.me(), Types::Protoss_Gateway, 10, 2);
    Message capital = reactivetest::train(7, MyUnitGroup(gateway), Types::Protoss_Zealot);
    // The kind is matched with its case exactly: "Train" is refused where the requests of these
    // tests use lower-case kinds such as "train".
    capital.set_string("behaviour", "Train");
    r.send(capital);
    r.send(reactivetest::spawn("fly", 8));
    r.frame();
    EXPECT_TRUE(r.top_level().empty());
    EXPECT_EQ(testsupport::agent_log_messages(r.game.dir),
              (std::vector<std::string>{"WARN: Reactive: Unknown message id",
                                        "WARNING: Reactive: unknown behaviour kind 'Train' ignored",
                                        "WARNING: Reactive: unknown behaviour kind 'fly' ignored"}));
    // Neither refused spawn reports a status, not even the one with id 7.
    EXPECT_TRUE(r.received.empty());
}

TEST(ReactiveLayer, AMissingKeyOrAWrongTypeLosesTheMessageAndKeepsTheLaterOnes) {
    // what labels the trace, message builds the malformed message from the zealot's group, and
    // logged is the text expected in the log.
    struct Case {
        const char* what;
        std::function<Message(const MyUnitGroup& units)> message;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"spawn without its kind",
         [](const MyUnitGroup& units) {
             Message m = reactivetest::move_to(1, units, Position(100, 100));
             // A move request that has lost its kind key.
             m.data->erase("behaviour");
             return m;
         },
         "Bad string cast with key behaviour"},
        {"a train without its unit type",
         [](const MyUnitGroup& units) {
             Message m = reactivetest::spawn("train", 1);
             // Only the producer is set; the unit type key is absent.
             m.set("producer", units);
             return m;
         },
         "Bad cast with key unit"},
        {"a moveto with a text id",
         [](const MyUnitGroup& units) {
             Message m = reactivetest::move_to(1, units, Position(100, 100));
             // The id is stored as text, so casting it to a number fails.
             m.set_string("behaviourId", "1");
             return m;
         },
         "Bad cast with key behaviourId"},
        {"units given without units",
         [](const MyUnitGroup& units) {
             Message m = reactivetest::give(1, units);
             // A give stripped of the units it gives.
             m.data->erase("units");
             return m;
         },
         "Bad cast with key units"},
        {"a withdrawal of a unit type",
         [](const MyUnitGroup&) {
             Message m;
             // The withdrawal carries a unit type under "unit" instead of a group under "units".
             m.id = vorn::WithdrawUnits;
             m.set("unit", Types::Protoss_Zealot);
             return m;
         },
         "Bad cast with key unit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReactiveGame r(40, 40);
        Unit* zealot = r.game.unit(r.game.me(), Types::Protoss_Zealot, 5, 5);
        r.send(c.message(MyUnitGroup(zealot)));
        // Sent after the bad message, so it shows whether handling stops at the bad one and keeps
        // the rest.
        r.send(reactivetest::move_to(2, MyUnitGroup(zealot), Position(30 * 32, 30 * 32)));

        // Steps the game apart from the update so that the update's throw can be caught here;
        // frame() would run both.
        r.game.step();
        EXPECT_THROW(r.update(), boost::bad_any_cast);
        EXPECT_TRUE(r.game.logged(c.logged));
        EXPECT_TRUE(r.top_level().empty());
        EXPECT_TRUE(r.screen_texts().empty()) << "the tree is not drawn";
        // hub.pending counts messages still queued for the reactive layer: the throw left the move
        // with id 2 unhandled.
        EXPECT_EQ(r.hub.pending(&r.reactive), 1) << "the later message waits";
        EXPECT_TRUE(r.received.empty());

        // The next frame handles the waiting move normally, which yields the single behaviour with
        // id 2.
        r.frame();
        ASSERT_EQ(r.top_level().size(), 1u);
        EXPECT_EQ(r.top_level()[0].get()->id, 2);
    }
}
