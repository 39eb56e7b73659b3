/*
 * Tests TrainBehaviour in a simulated 40x40 game. Before each test the fixture gives the player a
 * Nexus, a Gateway and 500 minerals, and reserves one Zealot's mineral price. The tests check that
 * starting the behaviour hands that reservation back. They check that it reports Success once the
 * trained unit is completed, and Failure on a refused order or a lost producer. They also check
 * that construction throws unless it gets exactly one producer.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "behaviours/TrainBehaviour.h"
#include "support/BehaviourGame.h"
#include "support/Reserve.h"

using BWAPI::Unit;
using testsupport::BehaviourGame;
using vorn::MyUnitGroup;
using vorn::TrainBehaviour;
namespace Types = BWAPI::UnitTypes;

namespace {

class Train : public ::testing::Test {
protected:
    Train() : game(40, 40) {
        game.building(game.me(), Types::Protoss_Nexus, 2, 2);
        gateway = game.building(game.me(), Types::Protoss_Gateway, 10, 2);
        game.game().set_resources(game.me(), 500, 0);
        // Seeds the reservation the behaviour is expected to release; tests read it back as zero
        // right after start.
        testsupport::set_reserved(Types::Protoss_Zealot.mineralPrice(), 0);
    }

    BehaviourGame game;
    Unit* gateway = nullptr;
};

} // namespace

TEST_F(Train, TheProducerTrainsTheUnitAndTheBehaviourSucceedsWhenItIsDone) {
    auto* train = new TrainBehaviour(MyUnitGroup(gateway), Types::Protoss_Zealot);
    EXPECT_EQ(train->name(), "Train: " + Types::Protoss_Zealot.getName());
    game.start(train, 1);
    EXPECT_EQ(game.world().reserved_minerals(), 0) << "given back when the order is given";
    EXPECT_TRUE(gateway->isTraining());

    // Plays at most 3000 frames until behaviour id 1 reports a status; an empty status means it is
    // still running.
    ASSERT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 3000));
    EXPECT_EQ(game.status_of(1), "Success");
    const std::vector<Unit*> zealots = game.own_units_of(Types::Protoss_Zealot);
    ASSERT_EQ(zealots.size(), 1u);
    EXPECT_TRUE(zealots[0]->isCompleted());
    EXPECT_EQ(game.world().reserved_minerals(), 0);
}

TEST_F(Train, ARefusedOrderFailsAtTheFirstUpdateAndStillGivesTheReservationBack) {
    // With no minerals the order cannot be placed, so the first frame reports Failure and the root
    // drops the child.
    game.game().set_resources(game.me(), 0, 0);
    game.start(new TrainBehaviour(MyUnitGroup(gateway), Types::Protoss_Zealot), 1);
    EXPECT_EQ(game.world().reserved_minerals(), 0);
    game.frame();
    EXPECT_EQ(game.status_of(1), "Failure");
    EXPECT_TRUE(game.root.children.empty());
}

TEST_F(Train, ALostProducerFails) {
    game.start(new TrainBehaviour(MyUnitGroup(gateway), Types::Protoss_Zealot), 1);
    game.frame();
    EXPECT_EQ(game.status_of(1), "");
    game.game().kill(gateway);
    game.frame();
    EXPECT_EQ(game.status_of(1), "Failure");
}

TEST_F(Train, ExactlyOneProducer) {
    MyUnitGroup two(gateway);
    two.add(game.building(game.me(), Types::Protoss_Gateway, 10, 8));
    // An empty group and a two-gateway group must both throw the same error; FAIL() is reached
    // only if the constructor returns normally.
    for (const MyUnitGroup& producers : {MyUnitGroup(), two}) {
        try {
            TrainBehaviour train(producers, Types::Protoss_Zealot);
            FAIL() << producers.size() << " producers";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Tried to train with no production building.");
        }
    }
}
