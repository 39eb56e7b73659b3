/*
 * Checks opponent::ComputerPlayer, which plays one player when its play_frame is called each
 * frame. play runs a whole game of two computer players through a Session with no module, calling
 * both from the frame hook, and reports the winner, the length and the command log. SetUpGame
 * instead steps a game itself, so a test can first arrange units, resources and fields. The last
 * tests record games with runner::record_computer_game to check that a different seed changes the
 * play and the same seed repeats it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <tuple>

#include <opponent/ComputerPlayer.h>
#include <runner/ReplayMaker.h>
#include <sim/Session.h>

#include "support/Maps.h"

namespace {

using opponent::ComputerPlayer;
using opponent::Style;

// The winner's player ID or -1, the frames played and a copy of every command given.
struct Outcome {
    int winner = -1;
    int frames = 0;
    std::vector<sim::Command> commands;
};

// A game between two built-in computer players, nobody else acting.
Outcome play(const std::string& map_name, Style first, Style second, int frame_limit) {
    sim::GameOptions options;
    // self_index -1 gives no own player, so every command comes from the computer players.
    options.self_index = -1;
    options.frame_limit = frame_limit;
    sim::SimGame game(testsupport::project_map(map_name),
                      {{"First", BWAPI::Races::Protoss}, {"Second", BWAPI::Races::Protoss}}, options);
    ComputerPlayer one(game, game.player(0), first);
    ComputerPlayer two(game, game.player(1), second);
    sim::Session session(game, nullptr);
    // The hook runs each frame, and player 0 acts before player 1.
    session.set_frame_hook([&](sim::SimGame&) {
        one.play_frame();
        two.play_frame();
    });
    session.run();
    // The command log is copied into the result because the game is destroyed when play returns.
    return {game.winner() ? game.winner()->getID() : -1,
            game.getFrameCount(),
            {game.command_log().begin(), game.command_log().end()}};
}

// True if the player gave any AttackMove or AttackUnit order.
bool gives_attack_orders(const std::vector<sim::Command>& commands, int player) {
    for (const sim::Command& c : commands) {
        if (c.player == player &&
            (c.kind == sim::CommandKind::AttackMove || c.kind == sim::CommandKind::AttackUnit)) {
            return true;
        }
    }
    return false;
}

// Counts orders, not units: each Train or Build command with the matching unit type ID counts
// once, even when repeated.
int count_orders(const std::vector<sim::Command>& commands, int player, sim::CommandKind kind,
                 BWAPI::UnitType type) {
    int count = 0;
    for (const sim::Command& c : commands) {
        count += c.player == player && c.kind == kind && c.type == type.getID() ? 1 : 0;
    }
    return count;
}

class ComputerPlayerOnMap : public testing::TestWithParam<std::string> {};

TEST_P(ComputerPlayerOnMap, AnAttackingPlayerDestroysAPassiveOne) {
    Outcome outcome = play(GetParam(), Style::Attacking, Style::Passive, 40000);
    // Player 0 must win before the 40000-frame limit, giving attack orders while player 1 gives
    // none.
    EXPECT_EQ(outcome.winner, 0);
    EXPECT_LT(outcome.frames, 40000);
    EXPECT_TRUE(gives_attack_orders(outcome.commands, 0));
    EXPECT_FALSE(gives_attack_orders(outcome.commands, 1));
    // The passive player still mines and builds.
    EXPECT_GT(count_orders(outcome.commands, 1, sim::CommandKind::Train, BWAPI::UnitTypes::Protoss_Probe), 0);
    EXPECT_GT(count_orders(outcome.commands, 1, sim::CommandKind::Build, BWAPI::UnitTypes::Protoss_Gateway),
              0);
}

TEST_P(ComputerPlayerOnMap, TwoAttackingPlayersPlayToAWinner) {
    Outcome outcome = play(GetParam(), Style::Attacking, Style::Attacking, 60000);
    // Some player must win within 60000 frames, and each must have built a Gateway and trained
    // zealots or dragoons.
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

INSTANTIATE_TEST_SUITE_P(Maps, ComputerPlayerOnMap,
                         testing::Values(testsupport::small_map, testsupport::two_player_map),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Names each instance by its map; only the two listed maps are used.
                             return info.param == testsupport::small_map ? std::string("SmallMap")
                                                                         : std::string("TwoPlayerMap");
                         });

TEST(ComputerPlayer, FourAttackingPlayersPlayToAWinner) {
    sim::GameOptions options;
    // Four attacking computer players on quartet-basin, with no own player.
    options.self_index = -1;
    options.frame_limit = 60000;
    std::vector<sim::PlayerSpec> specs;
    for (const char* name : {"A", "B", "C", "D"}) {
        specs.push_back({name, BWAPI::Races::Protoss});
    }
    sim::SimGame game(testsupport::project_map("maps/quartet-basin.map"), specs, options);
    std::vector<std::unique_ptr<ComputerPlayer>> computers;
    for (int id = 0; id < 4; ++id) {
        computers.push_back(std::make_unique<ComputerPlayer>(game, game.player(id), Style::Attacking));
    }
    sim::Session session(game, nullptr);
    session.set_frame_hook([&](sim::SimGame&) {
        for (auto& computer : computers) {
            computer->play_frame();
        }
    });
    session.run();
    ASSERT_NE(game.winner(), nullptr);
    for (int id = 0; id < 4; ++id) {
        // Every player except the winner must be defeated, and the winner must not be.
        EXPECT_EQ(game.player(id)->isDefeated(), game.player(id) != game.winner()) << id;
    }
}

// A game on the two-player map set up by the test: an attacking computer player as player 0 and
// player 1 played by a passive computer player or by nobody.
class SetUpGame {
public:
    explicit SetUpGame(bool passive_enemy) {
        sim::GameOptions options;
        // No frame limit is set, so run_until bounds each game.
        options.self_index = -1;
        game_ =
            std::make_unique<sim::SimGame>(testsupport::project_map(testsupport::two_player_map),
                                           std::vector<sim::PlayerSpec>{{"Attacker", BWAPI::Races::Protoss},
                                                                        {"Enemy", BWAPI::Races::Protoss}},
                                           options);
        // Player 0 is always the attacker; player 1 gets a passive computer player only when asked
        // and otherwise gives no orders.
        attacker_ = std::make_unique<ComputerPlayer>(*game_, me(), Style::Attacking);
        if (passive_enemy) {
            enemy_player_ = std::make_unique<ComputerPlayer>(*game_, enemy(), Style::Passive);
        }
    }

    sim::SimGame& game() { return *game_; }
    BWAPI::Player* me() const { return game_->player(0); }
    BWAPI::Player* enemy() const { return game_->player(1); }

    BWAPI::Position start_of(BWAPI::Player* player) const {
        BWAPI::TilePosition start = player->getStartLocation();
        // The centre of the 4 by 3 tile Nexus at the start: start tile (10, 5) gives (384, 208).
        return {start.x() * 32 + 64, start.y() * 32 + 48};
    }

    void run_until(int frame) {
        // Each frame steps the game first, then plays the attacker, then the enemy; the loop stops
        // at the given frame or when the game is over.
        while (game_->getFrameCount() < frame && !game_->is_over()) {
            game_->step();
            attacker_->play_frame();
            if (enemy_player_) {
                enemy_player_->play_frame();
            }
        }
    }

    std::vector<BWAPI::Unit*> units_of(BWAPI::Player* player, BWAPI::UnitType type) const {
        std::vector<BWAPI::Unit*> found;
        for (BWAPI::Unit* unit : player->getUnits()) {
            // Only units with hit points above zero count.
            if (unit->getType() == type && unit->getHitPoints() > 0) {
                found.push_back(unit);
            }
        }
        return found;
    }

    // The frame of the player's first logged command of that kind, or -1 if there is none.
    int first_frame_of(int player, sim::CommandKind kind) const {
        for (const sim::Command& c : game_->command_log()) {
            if (c.player == player && c.kind == kind) {
                return c.frame;
            }
        }
        return -1;
    }

private:
    std::unique_ptr<sim::SimGame> game_;
    std::unique_ptr<ComputerPlayer> attacker_;
    std::unique_ptr<ComputerPlayer> enemy_player_;
};

struct FieldsCase {
    int fields_left; // of the eight at the attacker's start
    // Whether a second Nexus of the attacker is expected by frame 2500.
    bool expands;
};

// googletest calls PrintTo to show the parameter in test output.
void PrintTo(const FieldsCase& c, std::ostream* os) {
    *os << c.fields_left << " fields left";
}

class ComputerPlayerFields : public testing::TestWithParam<FieldsCase> {};

TEST_P(ComputerPlayerFields, TakesTheNearestBaseWhenItsFieldsRunLow) {
    SetUpGame setup(true);
    sim::SimGame& game = setup.game();
    int left = 0;
    // Of the fields within 400 pixels of the attacker's start centre, the first fields_left met
    // are kept and the rest killed; with 1 left, one field survives and every other nearby field
    // is removed.
    for (BWAPI::Unit* field : game.getStaticMinerals()) {
        if (field->getDistance(setup.start_of(setup.me())) > 400) {
            continue;
        }
        if (left < GetParam().fields_left) {
            ++left;
        } else {
            game.kill(field);
        }
    }
    game.set_resources(setup.me(), 800, 0);
    setup.run_until(2500);

    std::vector<BWAPI::Unit*> nexuses = setup.units_of(setup.me(), BWAPI::UnitTypes::Protoss_Nexus);
    // Two Nexuses when fields run low, one when all eight remain; the passive enemy keeps one.
    ASSERT_EQ(nexuses.size(), GetParam().expands ? 2u : 1u);
    EXPECT_EQ(setup.units_of(setup.enemy(), BWAPI::UnitTypes::Protoss_Nexus).size(), 1u);
    if (!GetParam().expands) {
        return;
    }
    // With this seed, the natural below the ramp (the nearest free base; the seed may also pick the
    // second nearest): its eight fields lie in one column at x = 9, y = 49..56.
    BWAPI::Unit* natural =
        nexuses[0]->getTilePosition() == setup.me()->getStartLocation() ? nexuses[1] : nexuses[0];
    int fields_in_reach = 0;
    for (BWAPI::Unit* field : game.getStaticMinerals()) {
        // All eight fields of the natural lie within 320 pixels of the new Nexus.
        fields_in_reach += field->getDistance(natural->getPosition()) <= 320 ? 1 : 0;
    }
    EXPECT_EQ(fields_in_reach, 8);
    // Within 8 tiles of (288, 1664), the middle of the field column at x = 9.
    EXPECT_LT(natural->getDistance({9 * 32, 52 * 32}), 8 * 32);
}

INSTANTIATE_TEST_SUITE_P(Fields, ComputerPlayerFields,
                         testing::Values(FieldsCase{8, false}, FieldsCase{1, true}, FieldsCase{0, true}),
                         [](const testing::TestParamInfo<FieldsCase>& info) {
                             // Names the cases 8FieldsLeft, 1FieldsLeft and 0FieldsLeft.
                             return std::to_string(info.param.fields_left) + "FieldsLeft";
                         });

TEST(ComputerPlayer, HuntsTheEnemyBuildingsAwayFromItsStart) {
    SetUpGame setup(false);
    sim::SimGame& game = setup.game();
    BWAPI::Position home = setup.start_of(setup.me());
    for (int i = 0; i < 12; ++i) {
        // Twelve dragoons in three rows of four, south-east of home: x offsets 96 to 216 and y
        // offsets 96 to 176, 40 pixels apart.
        game.spawn(setup.me(), BWAPI::UnitTypes::Protoss_Dragoon,
                   {home.x() + 96 + (i % 4) * 40, home.y() + 96 + (i / 4) * 40});
    }
    // Besides its start, the enemy holds Pylons at two bases far from it, unseen by the attacker.
    game.spawn_building(setup.enemy(), BWAPI::UnitTypes::Protoss_Pylon, {100, 8});
    game.spawn_building(setup.enemy(), BWAPI::UnitTypes::Protoss_Pylon, {22, 66});
    // Player 1 has no computer player, so the attacker wins only by finding and destroying the
    // distant Pylons as well as the start, within 12000 frames.
    setup.run_until(12000);

    ASSERT_TRUE(game.is_over());
    EXPECT_EQ(game.winner(), setup.me());
}

TEST(ComputerPlayer, UnitsAtHomeFightEnemiesThatComeNearTheBase) {
    SetUpGame setup(false);
    sim::SimGame& game = setup.game();
    BWAPI::Position home = setup.start_of(setup.me());
    // Two dragoons 96 pixels below home, one of them 32 pixels to the left.
    game.spawn(setup.me(), BWAPI::UnitTypes::Protoss_Dragoon, {home.x() - 32, home.y() + 96});
    game.spawn(setup.me(), BWAPI::UnitTypes::Protoss_Dragoon, {home.x(), home.y() + 96});
    // Beyond the reach at which idle units fight by themselves, but close to the Nexus.
    BWAPI::Unit* intruder =
        game.spawn(setup.enemy(), BWAPI::UnitTypes::Protoss_Zealot, {home.x() + 280, home.y() + 96});
    // After 24 frames, the zealot 280 pixels right of the Nexus centre must still be alive, so the
    // dragoons don't reach it unordered.
    setup.run_until(24);
    ASSERT_GT(intruder->getHitPoints(), 0) << "the intruder should stand out of the dragoons' own reach";
    setup.run_until(800);

    // By frame 800, the computer player must have sent the dragoons to kill it, losing neither.
    EXPECT_LT(intruder->getHitPoints(), 1);
    EXPECT_EQ(setup.units_of(setup.me(), BWAPI::UnitTypes::Protoss_Dragoon).size(), 2u);
}

TEST(ComputerPlayer, UnitsAtHomeGoOutWhenNoMoreCome) {
    SetUpGame setup(true);
    sim::SimGame& game = setup.game();
    // With every probe dead and no money, the attacker can add nothing, so its army stays at three
    // zealots.
    for (BWAPI::Unit* probe : setup.units_of(setup.me(), BWAPI::UnitTypes::Protoss_Probe)) {
        game.kill(probe);
    }
    game.set_resources(setup.me(), 0, 0);
    BWAPI::Position home = setup.start_of(setup.me());
    for (int i = 0; i < 3; ++i) {
        game.spawn(setup.me(), BWAPI::UnitTypes::Protoss_Zealot, {home.x() + i * 32, home.y() + 96});
    }
    setup.run_until(1000);
    // No AttackMove comes in the first 1000 frames, yet one comes after that by frame 3000: the
    // zealots wait at home, then go out when no more units come.
    EXPECT_EQ(setup.first_frame_of(0, sim::CommandKind::AttackMove), -1);
    setup.run_until(3000);

    EXPECT_GT(setup.first_frame_of(0, sim::CommandKind::AttackMove), 1000);
}

TEST(ComputerPlayer, PlaysAsItsOwnPlayerAndGivesTheGameBack) {
    sim::GameOptions options;
    // Player 1 is the own player, and the computer plays player 0.
    options.self_index = 1;
    sim::SimGame game(testsupport::project_map(testsupport::small_map),
                      {{"Computer", BWAPI::Races::Protoss}, {"Plug-in", BWAPI::Races::Protoss}}, options);
    ComputerPlayer computer(game, game.player(0), Style::Attacking);
    for (int frame = 0; frame < 400; ++frame) {
        game.step();
        computer.play_frame();
        // After each play_frame, the acting player must be back to player 1.
        ASSERT_EQ(game.acting_player(), game.player(1));
    }
    ASSERT_FALSE(game.command_log().empty());
    for (const sim::Command& c : game.command_log()) {
        // Every command in the log is player 0's.
        EXPECT_EQ(c.player, 0);
    }
}

TEST(ComputerPlayer, TwoSeedsPlayTwoDifferentGames) {
    sim::Map map = testsupport::project_map(testsupport::small_map);
    std::vector<runner::ReplayPlayer> players = {{"A", BWAPI::Races::Protoss}, {"B", BWAPI::Races::Protoss}};
    // Seeds 1 and 2, each played for 6000 frames on the small map.
    runner::Replay first =
        runner::record_computer_game(map, testsupport::small_map, players, Style::Attacking, 1, 6000);
    runner::Replay second =
        runner::record_computer_game(map, testsupport::small_map, players, Style::Attacking, 2, 6000);
    EXPECT_NE(first.state_hash, second.state_hash);
    // Not only later: the players' own choices differ, so their orders do.
    auto orders = [](const runner::Replay& replay) {
        std::vector<std::tuple<int, int, int, int>> all;
        for (const sim::Command& c : replay.commands) {
            all.emplace_back(c.frame, c.player, static_cast<int>(c.kind), c.type);
        }
        return all;
    };
    EXPECT_NE(orders(first), orders(second));
}

TEST(ComputerPlayer, TheSameGamePlaysTheSameWay) {
    sim::Map map = testsupport::project_map(testsupport::small_map);
    std::vector<runner::ReplayPlayer> players = {{"A", BWAPI::Races::Protoss}, {"B", BWAPI::Races::Protoss}};
    runner::Replay first =
        runner::record_computer_game(map, testsupport::small_map, players, Style::Attacking, 5, 6000);
    runner::Replay second =
        runner::record_computer_game(map, testsupport::small_map, players, Style::Attacking, 5, 6000);
    // Seed 5 twice must give the same final state hash and the same number of commands.
    EXPECT_EQ(first.state_hash, second.state_hash);
    EXPECT_EQ(first.commands.size(), second.commands.size());
}

} // namespace
