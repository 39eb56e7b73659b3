#include <runner/GamePlay.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "GameDriver.h"

namespace runner {

namespace {

// Sets the runner's own Broodwar for the length of a game (the plug-in sets its own).
class GameScope {
public:
    explicit GameScope(BWAPI::Game* game) { BWAPI::Broodwar = game; }
    ~GameScope() { BWAPI::Broodwar = nullptr; }
};

struct ModuleDeleter {
    void operator()(BWAPI::AIModule* module) const { delete module; }
};
using ModulePtr = std::unique_ptr<BWAPI::AIModule, ModuleDeleter>;

// Creates the plug-in's module for the game. A plug-in that makes no module cannot play: the
// PluginFactoryError goes on to the series, which stops.
//
// The C runtime's generator is seeded with the game's seed first. Its state is the process's,
// shared with the plug-in, which draws from it (the agent's case choices): so each game's draws
// follow from its seed alone, not from the games played before it in the series.
ModulePtr create_module(const Plugin* plugin, sim::SimGame& game, std::uint64_t seed) {
    if (!plugin) {
        return nullptr;
    }
    std::srand(static_cast<unsigned>(seed ^ (seed >> 32)));
    return ModulePtr(plugin->create_module(&game));
}

std::string winner_name(const sim::SimGame& game) {
    BWAPI::Player* winner = game.winner();
    return winner ? winner->getName() : "none";
}

// The game's outcome; a player who left (or the watcher of a replay) is named, with the frame.
void finish_result(GameResult& result, const sim::SimGame& game, const Plugin* plugin) {
    result.winner = winner_name(game);
    result.frames = game.getFrameCount();
    result.state_hash = game.state_hash();
    result.plugin_failures = game.reported_failures();
    if (!result.note.empty() || !game.left_game()) {
        return;
    }
    BWAPI::Player* leaver = game.leaver();
    std::string who = leaver ? leaver->getName() : plugin ? plugin->name() : "the watcher";
    result.note = who + " left at frame " + std::to_string(result.frames);
}

Replay record(const sim::SimGame& game, const sim::Map& map, const std::string& map_file,
              const std::vector<PlayerSlot>& players, const GameSettings& settings) {
    Replay replay;
    replay.map_file = map_file;
    replay.map_hash = map.content_hash();
    replay.seed = settings.seed;
    replay.frame_limit = settings.frame_limit;
    for (const PlayerSlot& slot : players) {
        replay.players.push_back({slot.name, slot.race});
    }
    replay.end_frame = game.getFrameCount();
    replay.winner = game.winner() ? game.winner()->getID() : -1;
    replay.state_hash = game.state_hash();
    replay.commands.assign(game.command_log().begin(), game.command_log().end());
    return replay;
}

} // namespace

GameResult play_game(const sim::Map& map, const std::string& map_file, const std::vector<PlayerSlot>& players,
                     const Plugin* plugin, const GameSettings& settings, Console& console) {
    std::vector<sim::PlayerSpec> specs;
    int self_index = -1;
    for (std::size_t id = 0; id < players.size(); ++id) {
        specs.push_back({players[id].name, players[id].race});
        if (players[id].plugin) {
            self_index = static_cast<int>(id);
        }
    }
    sim::GameOptions options;
    options.seed = settings.seed;
    options.frame_limit = settings.frame_limit;
    options.self_index = self_index;
    sim::SimGame game(map, specs, options);
    GameScope scope(&game);

    std::vector<std::unique_ptr<opponent::ComputerPlayer>> computers;
    for (std::size_t id = 0; id < players.size(); ++id) {
        if (!players[id].plugin) {
            computers.push_back(std::make_unique<opponent::ComputerPlayer>(
                game, game.player(static_cast<int>(id)), settings.style));
        }
    }
    auto computers_play = [&computers](sim::SimGame&) {
        for (auto& computer : computers) {
            computer->play_frame();
        }
    };

    GameResult result;
    result.map_file = map_file;
    ModulePtr module = create_module(self_index >= 0 ? plugin : nullptr, game, settings.seed);
    DriveSetup setup;
    setup.module = module.get();
    setup.plugin = plugin;
    setup.time_rule_player = module && settings.time_rule ? self_index : -1;
    setup.frame_hook = computers_play;
    DriveOutcome outcome = drive_game(game, setup, console);
    result.plugin_error = outcome.failure;
    result.times = outcome.times;
    if (!outcome.time_loss.empty()) {
        result.note = plugin->name() + " lost on time at frame " + std::to_string(outcome.time_loss_frame) +
                      ": " + outcome.time_loss;
    }
    module.reset();
    finish_result(result, game, plugin);
    result.replay = record(game, map, map_file, players, settings);
    return result;
}

GameResult play_replay(const Replay& replay, const sim::Map& map, const std::string& replay_name,
                       const Plugin* plugin, Console& console, std::optional<int> frame_limit) {
    const bool cut = frame_limit && *frame_limit < replay.end_frame;
    std::vector<sim::PlayerSpec> specs;
    for (const ReplayPlayer& player : replay.players) {
        specs.push_back({player.name, player.race});
    }
    sim::GameOptions options;
    options.seed = replay.seed;
    options.frame_limit = cut ? *frame_limit : replay.frame_limit;
    options.replay = true;
    options.self_index = -1;
    options.replay_frame_count = replay.end_frame;
    options.map_path_name = replay_name;
    options.map_file_name = std::filesystem::path(replay_name).filename().string();
    sim::SimGame game(map, specs, options);
    GameScope scope(&game);
    game.set_acting_player(nullptr);
    game.schedule_commands(replay.commands);

    // A game that ended by a leave, a failing plug-in or a forced result ends here the same way.
    auto end_as_recorded = [&] {
        if (game.is_over() || game.getFrameCount() < replay.end_frame) {
            return;
        }
        if (replay.winner >= 0) {
            game.force_victory(game.player(replay.winner));
        } else {
            game.end_without_winner();
        }
    };

    GameResult result;
    result.map_file = replay.map_file;
    result.replay_file = replay_name;
    ModulePtr module = create_module(plugin, game, replay.seed);
    DriveSetup setup;
    setup.module = module.get();
    setup.plugin = plugin;
    setup.before_step = end_as_recorded;
    DriveOutcome outcome = drive_game(game, setup, console);
    result.plugin_error = outcome.failure;
    result.times = outcome.times;
    module.reset();
    finish_result(result, game, plugin);
    if (cut && result.frames >= *frame_limit) {
        result.note = "cut at the frame limit; the replay runs to frame " + std::to_string(replay.end_frame);
        return result;
    }
    result.diverged =
        !game.left_game() && result.plugin_error.empty() && result.state_hash != replay.state_hash;
    return result;
}

std::string result_line(const PlayName& name, const GameResult& result) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", result.frames * 0.042);
    std::string line = name.label() + ": " + (result.replay_file.empty() ? "" : result.replay_file + " ") +
                       "map=" + result.map_file + " winner=" + result.winner +
                       " frames=" + std::to_string(result.frames) + " game_seconds=" + seconds;
    return result.note.empty() ? line : line + " (" + result.note + ")";
}

} // namespace runner
