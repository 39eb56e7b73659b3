/*
 * Tests how a game ends: elimination once a player's last building dies, a frame limit with no
 * winner, leaving, forced victory, and commands refused after the end. Once the game is over,
 * step() no longer advances the frame count.
 */
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;

// Turns on CompleteMapInformation so that getAllUnits() includes the other player's units. The
// flag stays on for the rest of the game.
Unit* depot_of(sim::SimGame& game, Player* p) {
    game.enableFlag(Flag::CompleteMapInformation);
    for (Unit* u : game.getAllUnits()) {
        if (u->getPlayer() == p && u->getType().isResourceDepot()) {
            return u;
        }
    }
    return nullptr;
}

TEST(EndOfGameTest, DestroyingTheLastBuildingEndsTheGameWithAWinner) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    Player* me = game.getPlayer(0);
    Player* them = game.getPlayer(1);
    Unit* pylon = game.spawn_building(them, UnitTypes::Protoss_Pylon, TilePosition(30, 18));
    // Losing the depot alone does not eliminate the player, because the extra Pylon still counts
    // as a building.
    game.kill(depot_of(game, them));
    game.step();
    EXPECT_FALSE(game.is_over()); // the Pylon still stands
    game.kill(pylon);
    // Elimination is checked during a step, so the test steps once after each kill before asking
    // is_over().
    game.step();
    EXPECT_TRUE(game.is_over());
    EXPECT_EQ(game.winner(), me);
    EXPECT_TRUE(me->isVictorious());
    EXPECT_FALSE(them->isVictorious());
    EXPECT_TRUE(them->isDefeated());
    EXPECT_FALSE(game.neutral()->isVictorious());
    int frame = game.getFrameCount();
    game.step();
    EXPECT_EQ(game.getFrameCount(), frame); // nothing moves once it is over
}

TEST(EndOfGameTest, TheFrameLimitEndsTheGameWithoutAWinner) {
    sim::GameOptions options;
    options.frame_limit = 30;
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), options);
    // Forty steps are asked, but the count stops at the limit of 30.
    simtest::step_frames(game, 40);
    EXPECT_TRUE(game.is_over());
    EXPECT_EQ(game.getFrameCount(), 30);
    EXPECT_EQ(game.winner(), nullptr);
    EXPECT_FALSE(game.getPlayer(0)->isVictorious());
    EXPECT_FALSE(game.getPlayer(1)->isVictorious());
}

TEST(EndOfGameTest, LeavingLosesAndTheOtherPlayerWins) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    game.step();
    game.leaveGame();
    EXPECT_TRUE(game.left_game());
    EXPECT_EQ(game.leaver(), game.self());
    EXPECT_TRUE(game.is_over());
    EXPECT_TRUE(game.self()->leftGame());
    EXPECT_FALSE(game.self()->isVictorious());
    EXPECT_TRUE(game.enemy()->isVictorious());
    EXPECT_EQ(game.command_log().back().kind, sim::CommandKind::Leave);
}

TEST(EndOfGameTest, ForcedVictoryAndPlayersWithoutBasesAreNotEliminated) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    // With bare options neither player starts with a base. Player 1 owns nothing, yet five frames
    // pass without the game ending.
    game.spawn(game.getPlayer(0), UnitTypes::Protoss_Zealot, Position(100, 100));
    simtest::step_frames(game, 5);
    EXPECT_FALSE(game.is_over());
    game.force_victory(game.getPlayer(1));
    EXPECT_TRUE(game.is_over());
    EXPECT_EQ(game.winner(), game.getPlayer(1));
    EXPECT_TRUE(game.getPlayer(1)->isVictorious());
}

TEST(EndOfGameTest, CommandsAreRefusedOnceTheGameIsOver) {
    sim::SimGame game(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    // Ends the game directly, with no winner, before any command is tried.
    game.end_without_winner();
    for (Unit* u : game.self()->getUnits()) {
        EXPECT_FALSE(u->move(Position(300, 300)));
    }
}

} // namespace
