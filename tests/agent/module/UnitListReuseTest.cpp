// The agent reuses its unit list within a callback (WorldState::all_units). Nobody may tell
// that from a fresh copy at every call: the same seed plays the same game either way. Short
// games of the real module against the attacking built-in player on the shipped map, driven
// in-process as gamehost drives them (the seed for the C runtime's draws, the terrain analysis
// waited for after onStart), compared by their final state and their commands.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <opponent/ComputerPlayer.h>
#include <sim/Map.h>
#include <sim/Session.h>

#include "module/Ombrafel.h"
#include "support/TempDir.h"
#include "world/WorldState.h"

namespace {

// Long enough for the first plans, the army and the enemy's first attack; short enough for the
// sanitizer build.
constexpr int frame_limit = 5000;

struct Outcome {
    std::uint64_t state_hash = 0;
    std::size_t commands = 0;
    int frames = 0;
};

Outcome play(std::uint64_t seed, bool reuse) {
    testsupport::ScopedWorkDir dir;
    std::filesystem::copy(std::filesystem::path(PROJECT_SOURCE_DIR_PATH) / "game", dir.path(),
                          std::filesystem::copy_options::recursive);
    sim::GameOptions options;
    options.seed = seed;
    options.frame_limit = frame_limit;
    sim::SimGame game(sim::load_map_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/maps/cinder-ford.map"),
                      {{"Ombrafel", BWAPI::Races::Protoss}, {"Computer", BWAPI::Races::Protoss}}, options);
    BWAPI::Game* previous = BWAPI::Broodwar;
    BWAPI::Broodwar = &game;
    vorn::WorldState::reuse_unit_list(reuse);
    std::srand(static_cast<unsigned>(seed));
    Outcome outcome;
    {
        Ombrafel module;
        opponent::ComputerPlayer computer(game, game.player(1), opponent::Style::Attacking);
        sim::Session session(game, &module);
        session.set_frame_hook([&](sim::SimGame&) { computer.play_frame(); });
        session.start();
        EXPECT_TRUE(game.wait_for_background_work(std::chrono::minutes(2)));
        while (session.step()) {
        }
        session.finish();
        outcome = {game.state_hash(), game.command_log().size(), game.getFrameCount()};
    }
    vorn::WorldState::reuse_unit_list(true);
    BWAPI::Broodwar = previous;
    return outcome;
}

TEST(UnitListReuse, TheSameSeedPlaysTheSameGameWithTheListReusedOrTakenAfresh) {
    for (std::uint64_t seed : {1, 2, 3}) {
        const Outcome reused = play(seed, true);
        const Outcome fresh = play(seed, false);
        EXPECT_EQ(reused.frames, fresh.frames) << "seed " << seed;
        EXPECT_EQ(reused.commands, fresh.commands) << "seed " << seed;
        EXPECT_EQ(reused.state_hash, fresh.state_hash) << "seed " << seed;
        EXPECT_GT(reused.commands, 100u) << "seed " << seed << ": the agent hardly played";
    }
}

} // namespace
