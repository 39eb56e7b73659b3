/*
 * Checks fog of war in sim::SimGame. Until an own unit's sight reaches it, an enemy unit is
 * neither visible nor existing and is missing from getAllUnits, getUnit and its owner's getUnits.
 * It disappears from them again once out of sight. Neutral resources are always listed, each
 * acting player keeps its own persistent unit set, and complete map information or a replay shows
 * everything.
 */
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;
using simtest::step_until;

TEST(VisionTest, EnemyUnitsAreAccessibleOnlyWithinSightOfOwnUnits) {
    // The probe at x 100 and the zealot at x 1500 stand 1400 pixels apart on a 64 by 20 tile map.
    sim::SimGame game(testsupport::open_map(64, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* scout = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Probe, Position(100, 300));
    Unit* enemy = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Zealot, Position(1500, 300));
    Unit* field = game.spawn(game.neutral(), UnitTypes::Resource_Mineral_Field, Position(1800, 300));
    EXPECT_EQ(game.getAllUnits().count(enemy), 0u);
    EXPECT_FALSE(enemy->isVisible());
    EXPECT_FALSE(enemy->exists());
    EXPECT_EQ(game.getUnit(enemy->getID()), nullptr);
    EXPECT_TRUE(game.getPlayer(1)->getUnits().empty());
    EXPECT_EQ(game.getAllUnits().count(field), 1u); // neutral resources are always known
    // A hidden target can't be attacked, so the order is refused.
    EXPECT_FALSE(scout->attack(enemy));             // nothing to aim at in the fog

    // The probe stops 20 pixels inside its sight range of the zealot: were sightRange 256, it
    // would stop at x 1264, 236 pixels away.
    ASSERT_TRUE(scout->move(Position(1500 - UnitTypes::Protoss_Probe.sightRange() + 20, 300)));
    step_until(game, [&] { return scout->isIdle(); });
    EXPECT_EQ(game.getAllUnits().count(enemy), 1u);
    EXPECT_TRUE(enemy->isVisible());
    EXPECT_EQ(game.getUnit(enemy->getID()), enemy);

    ASSERT_TRUE(scout->move(Position(100, 300)));
    step_until(game, [&] { return scout->isIdle(); });
    // Walking back out of sight removes the zealot from the set again.
    EXPECT_EQ(game.getAllUnits().count(enemy), 0u);
}

// The game keeps one set for each viewer: it follows units made, killed and coming into sight,
// and a reference taken earlier shows the change.
TEST(VisionTest, EachViewerHasItsOwnKeptSetOfUnits) {
    sim::SimGame game(testsupport::open_map(64, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* mine = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Probe, Position(100, 300));
    Unit* theirs = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Zealot, Position(1500, 300));
    // A reference to player 0's set, kept while the acting player changes.
    const UnitSet& seen_by_first = game.getAllUnits();
    EXPECT_EQ(seen_by_first, (UnitSet{mine}));

    game.set_acting_player(game.getPlayer(1));
    EXPECT_EQ(game.getAllUnits(), (UnitSet{theirs}));
    // This zealot is spawned 50 pixels from player 0's probe, so player 1 now sees the probe too.
    Unit* near_mine = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Zealot, Position(150, 300));
    game.kill(theirs);
    EXPECT_EQ(game.getAllUnits(), (UnitSet{near_mine, mine}));

    game.set_acting_player(game.getPlayer(0));
    // Back as player 0, getAllUnits returns the very same set object, which now holds the zealot
    // that came into sight.
    EXPECT_EQ(&game.getAllUnits(), &seen_by_first);
    EXPECT_EQ(seen_by_first, (UnitSet{mine, near_mine}));
}

TEST(VisionTest, CompleteMapInformationRevealsEverything) {
    sim::SimGame game(testsupport::open_map(64, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    game.spawn(game.getPlayer(0), UnitTypes::Protoss_Probe, Position(100, 300));
    Unit* enemy = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Zealot, Position(1500, 300));
    EXPECT_EQ(game.getAllUnits().count(enemy), 0u);
    EXPECT_FALSE(game.isFlagEnabled(Flag::CompleteMapInformation));
    // Enabling the flag reveals hidden units at once, without a step.
    game.enableFlag(Flag::CompleteMapInformation);
    EXPECT_TRUE(game.isFlagEnabled(Flag::CompleteMapInformation));
    EXPECT_EQ(game.getAllUnits().count(enemy), 1u);
    EXPECT_TRUE(enemy->isVisible());
}

TEST(VisionTest, ReplaysSeeEveryPlayersUnits) {
    sim::GameOptions options;
    options.replay = true;
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), options);
    int own[2] = {0, 0};
    for (Unit* u : game.getAllUnits()) {
        if (!u->getPlayer()->isNeutral()) {
            // Counts units by owner ID, skipping neutral resources; each player starts with 5
            // units.
            ++own[u->getPlayer()->getID()];
        }
    }
    EXPECT_EQ(own[0], 5);
    EXPECT_EQ(own[1], 5);
}

} // namespace
