/*
 * Plays simulated Protoss mirror games and judges them from the game's command log. In most games
 * only two ComputerPlayer objects act, both driven from the session's frame hook. The log shows
 * who attacks, whether probes and gateways are ordered, and whether a winner appears before the
 * frame limit. One test seats a computer player beside a plug-in's seat and checks that the
 * computer commands only its own player and hands the acting seat back. Another records the same
 * game twice and expects the same state hash and command count.
 */
#include <gtest/gtest.h>

#include <opponent/ComputerPlayer.h>
#include <runner/ReplayMaker.h>
#include <sim/Session.h>

#include "RunnerTestSupport.h"

namespace {

using opponent::ComputerPlayer;
using opponent::Style;

struct Outcome {
    // Stays -1 when the game ends without a winner, for instance at the frame limit.
    int winner = -1;
    int frames = 0;
    std::vector<sim::Command> commands;
};

// A game between two built-in computer players, nobody else acting.
Outcome play(const std::string& map_name, Style first, Style second, int frame_limit) {
    sim::GameOptions options;
    // No seat belongs to a plug-in here, so both players are played only by the two computer
    // players.
    options.self_index = -1;
    options.frame_limit = frame_limit;
    sim::SimGame game(runnertest::load_shipped_map(map_name),
                      {{"First", BWAPI::Races::Protoss}, {"Second", BWAPI::Races::Protoss}}, options);
    ComputerPlayer one(game, game.player(0), first);
    ComputerPlayer two(game, game.player(1), second);
    sim::Session session(game, nullptr);
    // Each frame the first player acts before the second, always in the same order.
    session.set_frame_hook([&](sim::SimGame&) {
        one.play_frame();
        two.play_frame();
    });
    session.run();
    return {game.winner() ? game.winner()->getID() : -1, game.getFrameCount(), game.command_log()};
}

// Returns at the first attack-move or attack-unit command by the player; moves and other orders do
// not count.
bool gives_attack_orders(const std::vector<sim::Command>& commands, int player) {
    for (const sim::Command& c : commands)
        if (c.player == player &&
            (c.kind == sim::CommandKind::AttackMove || c.kind == sim::CommandKind::AttackUnit))
            return true;
    return false;
}

// Counts commands by player, kind and unit type ID together, so a Train of a Zealot and a Build of
// a Gateway are told apart.
int count_orders(const std::vector<sim::Command>& commands, int player, sim::CommandKind kind,
                 BWAPI::UnitType type) {
    int count = 0;
    for (const sim::Command& c : commands)
        count += c.player == player && c.kind == kind && c.type == type.getID() ? 1 : 0;
    return count;
}

class ComputerPlayerOnMap : public testing::TestWithParam<std::string> {};

TEST_P(ComputerPlayerOnMap, AnAttackingPlayerDestroysAPassiveOne) {
    Outcome outcome = play(GetParam(), Style::Attacking, Style::Passive, 40000);
    EXPECT_EQ(outcome.winner, 0);
    // Winning under the limit shows the attack ended the game rather than the frame limit stopping
    // it.
    EXPECT_LT(outcome.frames, 40000);
    EXPECT_TRUE(gives_attack_orders(outcome.commands, 0));
    EXPECT_FALSE(gives_attack_orders(outcome.commands, 1));
    // The passive player still mines and builds.
    EXPECT_GT(count_orders(outcome.commands, 1, sim::CommandKind::Train, BWAPI::UnitTypes::Protoss_Probe), 0);
    EXPECT_GT(count_orders(outcome.commands, 1, sim::CommandKind::Build, BWAPI::UnitTypes::Protoss_Gateway),
              0);
}

TEST_P(ComputerPlayerOnMap, TwoAttackingPlayersPlayToAWinner) {
    // Both players attack, so the limit is larger, 60000 frames. Each side must still have built a
    // gateway and trained zealots or dragoons.
    Outcome outcome = play(GetParam(), Style::Attacking, Style::Attacking, 60000);
    EXPECT_NE(outcome.winner, -1);
    for (int player : {0, 1}) {
        EXPECT_GT(count_orders(outcome.commands, player, sim::CommandKind::Build,
                               BWAPI::UnitTypes::Protoss_Gateway),
                  0);
        EXPECT_GT(count_orders(outcome.commands, player, sim::CommandKind::Train,
                               BWAPI::UnitTypes::Protoss_Zealot) +
                      count_orders(outcome.commands, player, sim::CommandKind::Train,
                                   BWAPI::UnitTypes::Protoss_Dragoon),
                  0);
    }
}

// Gives each map parameter a readable test name. Any value other than small_map is named
// TwoPlayerMap.
INSTANTIATE_TEST_SUITE_P(Maps, ComputerPlayerOnMap,
                         testing::Values(runnertest::small_map, runnertest::two_player_map),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param == runnertest::small_map ? std::string("SmallMap")
                                                                        : std::string("TwoPlayerMap");
                         });

TEST(ComputerPlayer, PlaysAsItsOwnPlayerAndGivesTheGameBack) {
    sim::GameOptions options;
    // Player 1 is the plug-in's seat; the computer plays player 0 from outside the session.
    options.self_index = 1;
    sim::SimGame game(runnertest::load_shipped_map(runnertest::small_map),
                      {{"Computer", BWAPI::Races::Protoss}, {"Plug-in", BWAPI::Races::Protoss}}, options);
    ComputerPlayer computer(game, game.player(0), Style::Attacking);
    for (int frame = 0; frame < 400; ++frame) {
        game.step();
        computer.play_frame();
        // After the computer has issued its orders, the acting player must be back to the
        // plug-in's seat every frame.
        ASSERT_EQ(game.acting_player(), game.player(1));
    }
    ASSERT_FALSE(game.command_log().empty());
    for (const sim::Command& c : game.command_log())
        EXPECT_EQ(c.player, 0);
}

TEST(ComputerPlayer, TheSameGamePlaysTheSameWay) {
    sim::Map map = runnertest::load_shipped_map(runnertest::small_map);
    std::vector<runner::ReplayPlayer> players = {{"A", BWAPI::Races::Protoss}, {"B", BWAPI::Races::Protoss}};
    // Both recordings get identical arguments, so any difference in hash or command count means
    // the play is not deterministic.
    runner::Replay first =
        runner::record_computer_game(map, runnertest::small_map, players, Style::Attacking, 5, 6000);
    runner::Replay second =
        runner::record_computer_game(map, runnertest::small_map, players, Style::Attacking, 5, 6000);
    EXPECT_EQ(first.state_hash, second.state_hash);
    EXPECT_EQ(first.commands.size(), second.commands.size());
}

} // namespace
