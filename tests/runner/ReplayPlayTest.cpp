/*
 * Checks that a replay reproduces its game. A game is played from a seed, or recorded with the
 * computer-game recorder, then played back through play_replay. The winner, frame count and state
 * hash must match, and no divergence may be reported. One test removes a command and expects
 * divergence. Scripted replays with no commands must end at their scripted frame with the scripted
 * winner, or "none". Every playback goes through replay_of, whose console output lands in string
 * streams nobody reads.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <runner/GamePlay.h>
#include <runner/ReplayMaker.h>

#include "support/Maps.h"
#include "support/TempDir.h"

namespace {

using runner::GameResult;
using runner::Replay;

// Members initialise in declaration order, so out and err exist before console binds to them. The
// constructor then sets quiet on the finished console.
struct Quiet {
    Quiet() { console.options.quiet = true; }
    std::ostringstream out, err;
    runner::Console console{out, err};
};

GameResult replay_of(const Replay& replay, const sim::Map& map) {
    Quiet quiet;
    return runner::play_replay(replay, map, "replays/game.rep", nullptr, quiet.console);
}

TEST(ReplayPlay, AReplayReproducesItsGame) {
    testsupport::ScopedWorkDir dir;
    sim::Map map = testsupport::project_map(testsupport::small_map);
    std::vector<runner::PlayerSlot> players = {{"Computer-1", BWAPI::Races::Protoss, false},
                                               {"Computer-2", BWAPI::Races::Protoss, false}};
    runner::GameSettings settings;
    settings.seed = 3;
    Quiet quiet;
    GameResult game =
        runner::play_game(map, testsupport::small_map, players, nullptr, settings, quiet.console);
    // Without a winner, the winner comparison below would prove nothing.
    ASSERT_NE(game.winner, "none");

    runner::write_replay("game.rep", game.replay);
    GameResult replayed = replay_of(runner::read_replay("game.rep"), map);
    EXPECT_EQ(replayed.winner, game.winner);
    EXPECT_EQ(replayed.frames, game.frames);
    EXPECT_EQ(replayed.state_hash, game.state_hash);
    EXPECT_FALSE(replayed.diverged);
    // The first field is false for a game and true for a replay, as the "game 1:" and "replay 1:"
    // prefixes show. rfind(prefix, 0) == 0 is a starts-with test, because the frame count is not
    // fixed.
    const std::string game_line = runner::result_line({false, 1}, game);
    EXPECT_EQ(game_line.rfind("game 1: seed=" + std::to_string(settings.seed) +
                                  " map=" + testsupport::small_map + " winner=" + game.winner + " frames=",
                              0),
              0u)
        << game_line;
    // The replay line keeps the game line's tail from " map=" on, with the replay path in place of
    // the seed. For example, "game 1: seed=3 map=M winner=W frames=N" becomes "replay 1:
    // replays/game.rep map=M winner=W frames=N".
    EXPECT_EQ(runner::result_line({true, 1}, replayed),
              "replay 1: replays/game.rep" + game_line.substr(game_line.find(" map=")));
}

// Two players on a map of four start locations: the seed places them, and the replay, which
// records the seed, places them the same way.
TEST(ReplayPlay, AReplayOfASeededGameReproducesIt) {
    sim::Map map = testsupport::project_map("maps/quartet-basin.map");
    std::vector<runner::ReplayPlayer> players = {{"A", BWAPI::Races::Protoss}, {"B", BWAPI::Races::Protoss}};
    for (std::uint64_t seed : {4u, 9u}) {
        SCOPED_TRACE(seed);
        Replay replay = runner::record_computer_game(map, "maps/quartet-basin.map", players,
                                                     opponent::Style::Attacking, seed, 4000);
        ASSERT_EQ(replay.seed, seed);
        // More than 10 commands means the playback has real orders to reproduce, not just an idle
        // game.
        ASSERT_GT(replay.commands.size(), 10u);
        GameResult replayed = replay_of(replay, map);
        EXPECT_FALSE(replayed.diverged);
        EXPECT_EQ(replayed.state_hash, replay.state_hash);
        EXPECT_EQ(replayed.frames, replay.end_frame);
    }
}

TEST(ReplayPlay, AnAlteredReplayIsSeenToDiverge) {
    sim::Map map = testsupport::project_map(testsupport::small_map);
    Replay replay = runner::record_computer_game(map, testsupport::small_map,
                                                 {{"A", BWAPI::Races::Protoss}, {"B", BWAPI::Races::Protoss}},
                                                 opponent::Style::Attacking, 1, 3000);
    ASSERT_GT(replay.commands.size(), 10u);
    // Index 5 exists because of the assertion above, and commands still follow it, so their
    // effects shift.
    replay.commands.erase(replay.commands.begin() + 5);
    EXPECT_TRUE(replay_of(replay, map).diverged);
}

// winner indexes players, or is -1 for none. expected_winner is that player's name; for example,
// index 1 of two is "Bob".
struct Scripted {
    std::vector<runner::ReplayPlayer> players;
    int winner;
    std::string expected_winner;
};

class ScriptedReplay : public testing::TestWithParam<Scripted> {};

TEST_P(ScriptedReplay, EndsAsScripted) {
    sim::Map map = testsupport::project_map(testsupport::small_map);
    Replay replay =
        runner::scripted_replay(map, testsupport::small_map, GetParam().players, 120, GetParam().winner);
    EXPECT_EQ(replay.end_frame, 120);
    // A scripted replay holds no commands; the outcome comes only from the end frame and the
    // winner given.
    EXPECT_TRUE(replay.commands.empty());
    GameResult result = replay_of(replay, map);
    EXPECT_EQ(result.winner, GetParam().expected_winner);
    EXPECT_EQ(result.frames, 120);
    EXPECT_FALSE(result.diverged);
}

const std::vector<runner::ReplayPlayer> two = {{"Ann", BWAPI::Races::Protoss}, {"Bob", BWAPI::Races::Zerg}};
const std::vector<runner::ReplayPlayer> three = {
    {"Ann", BWAPI::Races::Protoss}, {"Bob", BWAPI::Races::Terran}, {"Cid", BWAPI::Races::Zerg}};

// There are four cases: no winner and a named winner, each with two and with three players.
INSTANTIATE_TEST_SUITE_P(ReplayMaker, ScriptedReplay,
                         testing::Values(Scripted{two, -1, "none"}, Scripted{two, 1, "Bob"},
                                         Scripted{three, -1, "none"}, Scripted{three, 2, "Cid"}));

} // namespace
