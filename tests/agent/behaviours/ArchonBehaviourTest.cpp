/*
 * Tests that ArchonBehaviour merges two own high templars into one archon in the simulated game,
 * and that it fails when a templar is lost. Each test builds a BehaviourGame, starts the behaviour
 * under id 1, advances frames and then reads the behaviour's status, the own units by type and the
 * log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "behaviours/ArchonBehaviour.h"
#include "support/BehaviourGame.h"

using BWAPI::Unit;
using testsupport::BehaviourGame;
using vorn::ArchonBehaviour;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// The two templars stand on different tiles, (5, 5) and (14, 9), so the merge starts from templars
// that are apart.
MyUnitGroup templars(BehaviourGame& game) {
    MyUnitGroup pair(game.unit(game.me(), Types::Protoss_High_Templar, 5, 5));
    pair.add(game.unit(game.me(), Types::Protoss_High_Templar, 14, 9));
    return pair;
}

} // namespace

TEST(Archon, TwoHighTemplarsBecomeAnArchon) {
    BehaviourGame game(40, 40);
    game.start(new ArchonBehaviour(templars(game)), 1);

    // An empty status means the behaviour is still running. The archon is waited for separately,
    // because a status can be reported before the archon exists.
    ASSERT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 2000));
    EXPECT_EQ(game.status_of(1), "Success");
    ASSERT_TRUE(game.play_until([&] { return !game.own_units_of(Types::Protoss_Archon).empty(); }, 2000));
    EXPECT_TRUE(game.own_units_of(Types::Protoss_High_Templar).empty());
    EXPECT_TRUE(
        game.play_until([&] { return game.own_units_of(Types::Protoss_Archon)[0]->isCompleted(); }, 2000));
}

TEST(Archon, ALostTemplarFailsTheMerge) {
    BehaviourGame game(40, 40);
    MyUnitGroup pair = templars(game);
    game.start(new ArchonBehaviour(pair), 1);
    game.frame();
    EXPECT_EQ(game.status_of(1), "");
    // Killing one templar after a frame has run makes the next frame report Failure and log a
    // warning.
    game.game().kill(pair.at(1));
    game.frame();
    EXPECT_EQ(game.status_of(1), "Failure");
    EXPECT_TRUE(game.logged("WARNING: archon merge lost a high templar"));

    // A group of a single templar is rejected when the behaviour is constructed, so the test must
    // catch the runtime_error thrown there.
    try {
        ArchonBehaviour alone(MyUnitGroup(pair.at(0)));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "tried to create archon without enough high templars");
    }
}
