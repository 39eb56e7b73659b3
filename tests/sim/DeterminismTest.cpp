/*
 * Checks that the simulation is deterministic. A fixed script gives orders to both players on set
 * frames: gathering, training, one Pylon and a probe attack. play() records state_hash() before
 * each step and once after the last step. Two games with the same script must agree on every
 * frame. A replay game fed the first game's command log must also agree, even when the game ended
 * with a player leaving.
 */
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;

// Collects the player's units of one type in getUnits() order, so the script always picks the same
// unit.
std::vector<Unit*> units_of(Player* p, UnitType type) {
    std::vector<Unit*> found;
    for (Unit* u : p->getUnits()) {
        if (u->getType() == type) {
            found.push_back(u);
        }
    }
    return found;
}

// Skips fields with no hit points left and keeps the first of equally near fields.
Unit* nearest_field(sim::SimGame& game, Unit* worker) {
    Unit* best = nullptr;
    for (Unit* f : game.getStaticMinerals()) {
        if (f->getHitPoints() > 0 &&
            (!best || f->getDistance(worker->getPosition()) < best->getDistance(worker->getPosition()))) {
            best = f;
        }
    }
    return best;
}

// Both players mine, train, build and fight; the commands depend only on the game.
void play_frame(sim::SimGame& game) {
    int frame = game.getFrameCount();
    for (int id = 0; id < 2; ++id) {
        Player* p = game.getPlayer(id);
        game.set_acting_player(p);
        // On frame 0 and every 300 frames, idle probes are sent back to work.
        if (frame == 0 || frame % 300 == 0) {
            for (Unit* probe : units_of(p, UnitTypes::Protoss_Probe)) {
                if (probe->isIdle()) {
                    probe->gather(nearest_field(game, probe));
                }
            }
        }
        if (frame % 100 == 0) {
            for (Unit* nexus : units_of(p, UnitTypes::Protoss_Nexus)) {
                // The result is ignored; a Nexus that cannot train simply leaves the order out of
                // the log.
                nexus->train(UnitTypes::Protoss_Probe);
            }
        }
        if (frame == 500 && id == 0) {
            units_of(p, UnitTypes::Protoss_Probe)
                .front()
                ->build(TilePosition(14, 16), UnitTypes::Protoss_Pylon);
        }
        if (frame == 700 && id == 1) {
            auto probes = units_of(p, UnitTypes::Protoss_Probe);
            // Both probes of player 1 attack-move to pixel (256,352).
            probes[0]->attack(Position(8 * 32, 11 * 32));
            probes[1]->attack(Position(8 * 32, 11 * 32));
        }
    }
    // Restores self as the acting player, so commands given after the script are made on self's
    // behalf.
    game.set_acting_player(game.self());
}

// Returns frames + 1 hashes. The script also runs before the first step, so frame-0 orders exist.
std::vector<std::uint64_t> play(sim::SimGame& game, int frames, bool scripted) {
    std::vector<std::uint64_t> hashes;
    if (scripted) {
        play_frame(game);
    }
    for (int f = 0; f < frames; ++f) {
        hashes.push_back(game.state_hash());
        game.step();
        if (scripted) {
            play_frame(game);
        }
    }
    hashes.push_back(game.state_hash());
    return hashes;
}

constexpr int frames = 1500;

TEST(DeterminismTest, TheSameCommandsGiveTheSameGameFrameByFrame) {
    sim::SimGame a(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    sim::SimGame b(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    auto ha = play(a, frames, true);
    auto hb = play(b, frames, true);
    EXPECT_EQ(ha, hb);
    // The sum must exceed the starting 50 minerals plus 8 supply, which shows that the script
    // changed the game.
    EXPECT_GT(a.getPlayer(0)->minerals() + a.getPlayer(0)->supplyUsed(), 50 + 8); // something happened
    EXPECT_NE(ha.front(), ha.back());
}

TEST(DeterminismTest, ReplayingTheCommandLogReproducesTheGame) {
    sim::SimGame original(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    auto expected = play(original, frames, true);
    ASSERT_GT(original.command_log().size(), 10u);

    sim::GameOptions options;
    options.replay = true;
    sim::SimGame replay(simtest::test_map("open.map"), simtest::two_protoss(), options);
    replay.schedule_commands({original.command_log().begin(), original.command_log().end()});
    // Unscripted: the replay's only orders are the scheduled ones, which are applied on their
    // recorded frames.
    auto replayed = play(replay, frames, false);
    ASSERT_EQ(replayed.size(), expected.size());
    for (std::size_t f = 0; f < expected.size(); ++f) {
        ASSERT_EQ(replayed[f], expected[f]) << "frame " << f;
    }
    // The replay logs the same number of commands that it carried out.
    EXPECT_EQ(replay.command_log().size(), original.command_log().size());
}

TEST(DeterminismTest, ADifferentCommandGivesADifferentHash) {
    sim::SimGame a(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    sim::SimGame b(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    EXPECT_EQ(a.state_hash(), b.state_hash());
    units_of(b.self(), UnitTypes::Protoss_Probe).front()->move(Position(600, 600));
    // The move order only shows in the hash after a step.
    a.step();
    b.step();
    EXPECT_NE(a.state_hash(), b.state_hash());
}

TEST(DeterminismTest, AReplayEndsAsTheGameDidWhenAPlayerLeft) {
    sim::SimGame original(simtest::test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    play(original, 120, true);
    // Leaving is logged as a command, so the replay can end on the same frame.
    original.leaveGame();
    ASSERT_TRUE(original.is_over());

    sim::GameOptions options;
    options.replay = true;
    sim::SimGame replay(simtest::test_map("open.map"), simtest::two_protoss(), options);
    replay.schedule_commands({original.command_log().begin(), original.command_log().end()});
    simtest::step_until(
        replay, [&] { return replay.is_over(); }, 1000);
    EXPECT_EQ(replay.getFrameCount(), original.getFrameCount());
    EXPECT_EQ(replay.state_hash(), original.state_hash());
    // The winner and the leaver must come out of the replayed log alone.
    EXPECT_TRUE(replay.getPlayer(1)->isVictorious());
    EXPECT_TRUE(replay.getPlayer(0)->leftGame());
}

} // namespace
