/*
 * Plays ExpandBehaviour from start to end. It holds a single Sequence child that walks a probe to
 * the given tile and builds a Nexus there, and it reports under id 1 on the root. The first test
 * follows a full expansion paid from 600 minerals; the second kills the probe after one frame and
 * expects the sequence's failure to become the behaviour's own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "behaviours/ExpandBehaviour.h"
#include "support/BehaviourGame.h"

using BWAPI::TilePosition;
using BWAPI::Unit;
using testsupport::BehaviourGame;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

TEST(Expand, TheWorkerWalksToTheSiteAndBuildsANexusThere) {
    BehaviourGame game(48, 48);
    Unit* probe = game.unit(game.me(), Types::Protoss_Probe, 3, 8);
    game.game().set_resources(game.me(), 600, 0);
    const TilePosition site(30, 30);
    auto* expand = new vorn::ExpandBehaviour(MyUnitGroup(probe), site);
    // The single child, the sequence, is built in the constructor, before start.
    ASSERT_EQ(expand->children.size(), 1u);
    EXPECT_EQ(expand->children[0]->name(), "struct vorn::Sequence");
    game.start(expand, 1);
    EXPECT_TRUE(game.printed("SPAWN: Expand (30, 30)"));

    ASSERT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 5000));
    EXPECT_EQ(game.status_of(1), "Success");
    const std::vector<Unit*> nexuses = game.own_units_of(Types::Protoss_Nexus);
    ASSERT_EQ(nexuses.size(), 1u);
    EXPECT_EQ(nexuses[0]->getTilePosition(), site);
    EXPECT_TRUE(nexuses[0]->isCompleted());
    EXPECT_EQ(game.world().reserved_minerals(), 0) << "nothing was reserved for it, so nothing is given back";
    EXPECT_EQ(game.sent_with_id(vorn::BuildingCompleted).size(), 1u);
    EXPECT_EQ(game.sent_with_id(vorn::UnitsReleased).size(), 1u);
}

TEST(Expand, FailsWithItsSequence) {
    BehaviourGame game(48, 48);
    Unit* probe = game.unit(game.me(), Types::Protoss_Probe, 3, 8);
    game.start(new vorn::ExpandBehaviour(MyUnitGroup(probe), TilePosition(30, 30)), 1);
    game.frame();
    // Killed one frame in, long before the walk ends; the failure must show within 10 frames and
    // leave nothing reserved.
    game.game().kill(probe);
    ASSERT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 10));
    EXPECT_EQ(game.status_of(1), "Failure");
    EXPECT_EQ(game.world().reserved_minerals(), 0);
}
