// The price set aside for a request is given back exactly once, wherever its owner goes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "behaviours/Reservation.h"
#include "behaviours/TrainBehaviour.h"
#include "support/BehaviourGame.h"

using testsupport::BehaviourGame;
using vorn::MyUnitGroup;
using vorn::Reservation;
namespace Types = BWAPI::UnitTypes;

namespace {
// The unit whose price every reservation here takes.
const BWAPI::UnitType dragoon = Types::Protoss_Dragoon;
}

TEST(Reservation, AMovedPriceIsGivenBackOnceByItsLastOwner) {
    BehaviourGame game(20, 20);
    vorn::WorldState& world = game.world();
    world.reserve(dragoon);
    world.reserve(dragoon); // another request's, kept
    {
        Reservation first(dragoon);
        // A move leaves the source empty, so held() turns false.
        Reservation second(std::move(first));
        EXPECT_FALSE(first.held());
        Reservation third;
        // Move assignment into an empty Reservation keeps the price held once as well.
        third = std::move(second);
        EXPECT_TRUE(third.held());
        EXPECT_EQ(world.reserved_minerals(), 2 * dragoon.mineralPrice()) << "nothing given back by a move";
    }
    // Only the last owner, third, gives back at the end of the scope, taking one price off and
    // leaving the other request's in place.
    EXPECT_EQ(world.reserved_minerals(), dragoon.mineralPrice());
    EXPECT_EQ(world.reserved_gas(), dragoon.gasPrice());

    Reservation spent(dragoon);
    spent.give_back();
    // A second give_back does nothing.
    spent.give_back();
    EXPECT_EQ(world.reserved_minerals(), 0) << "given back once";
    Reservation nothing;
    nothing.give_back();
    EXPECT_EQ(world.reserved_minerals(), 0) << "an empty price gives nothing back";
}

TEST(Reservation, ABehaviourRefusedOrNeverStartedGivesItsPriceBack) {
    BehaviourGame game(20, 20);
    vorn::WorldState& world = game.world();
    world.reserve(Types::Protoss_Zealot);
    // An empty worker group is refused with runtime_error, and the Reservation passed to the
    // constructor still returns its price.
    EXPECT_THROW(
        vorn::TrainBehaviour(MyUnitGroup(), Types::Protoss_Zealot, Reservation(Types::Protoss_Zealot)),
        std::runtime_error);
    EXPECT_EQ(world.reserved_minerals(), 0) << "refused at construction";

    BWAPI::Unit* gateway = game.building(game.me(), Types::Protoss_Gateway, 10, 2);
    world.reserve(Types::Protoss_Zealot);
    { vorn::TrainBehaviour never_started(MyUnitGroup(gateway), Types::Protoss_Zealot); }
    EXPECT_EQ(world.reserved_minerals(), 0) << "destroyed before it gave its order";
}
