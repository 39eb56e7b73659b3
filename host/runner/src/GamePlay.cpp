#include <runner/GamePlay.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include <runner/Interruption.h>

#include "GameDriver.h"

namespace runner {

namespace {

// Sets the runner's own Broodwar for the length of a game (the plug-in sets its own).
class GameScope {
public:
    explicit GameScope(BWAPI::Game* game) { BWAPI::Broodwar = game; }
    ~GameScope() { BWAPI::Broodwar = nullptr; }
};

// gamehost's game: the simulated game, and what the plug-in asks of the series through it.
class HostGame : public sim::SimGame {
public:
    using sim::SimGame::SimGame;

    void endSeries(const char* why) override {
        series_end_ = why && *why ? why : "the plug-in ended the series";
    }
    const std::optional<std::string>& series_end() const { return series_end_; }

private:
    std::optional<std::string> series_end_;
};

struct ModuleDeleter {
    void operator()(BWAPI::AIModule* module) const { delete module; }
};
using ModulePtr = std::unique_ptr<BWAPI::AIModule, ModuleDeleter>;

// Creates the plug-in's module for the game. A plug-in that makes no module cannot play: the
// PluginFactoryError goes on to the series, which stops; unless the plug-in ended the series
// first (its work is done), when there is no module and no failure.
//
// The C runtime's generator is seeded with the game's seed first. Its state is the process's,
// shared with the plug-in, which draws from it (the agent's case choices): so each game's draws
// follow from its seed alone, not from the games played before it in the series.
ModulePtr create_module(const Plugin* plugin, HostGame& game, std::uint64_t seed) {
    if (!plugin) {
        return nullptr;
    }
    std::srand(static_cast<unsigned>(seed ^ (seed >> 32)));
    try {
        return ModulePtr(plugin->create_module(&game));
    } catch (const PluginFactoryError& e) {
        if (e.threw() || !game.series_end()) {
            throw;
        }
        return nullptr;
    }
}

// True when the game is not to be played: the plug-in ended the series instead of making a
// module, or a signal came while it made one.
bool not_to_be_played(const Plugin* plugin, const HostGame& game, const ModulePtr& module,
                      GameResult& result) {
    result.series_end = game.series_end();
    if (plugin && !module) {
        result.played = false;
        return true;
    }
    result.abandoned = interruption_signal() != 0;
    return result.abandoned;
}

std::string winner_name(const sim::SimGame& game) {
    BWAPI::Player* winner = game.winner();
    return winner ? winner->getName() : "none";
}

// The game's outcome; a player who left (or the watcher of a replay) is named, with the frame.
void finish_result(GameResult& result, const HostGame& game, const Plugin* plugin) {
    result.series_end = game.series_end();
    result.winner = winner_name(game);
    result.winner_id = game.winner() ? game.winner()->getID() : -1;
    result.frames = game.getFrameCount();
    result.state_hash = game.state_hash();
    result.plugin_failures = game.reported_failures();
    if (!result.note.empty() || !game.left_game()) {
        return;
    }
    BWAPI::Player* leaver = game.leaver();
    result.watcher_left = !leaver;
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
    HostGame game(map, specs, options);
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
    result.seed = settings.seed;
    result.players = specs;
    const Plugin* own_plugin = self_index >= 0 ? plugin : nullptr;
    ModulePtr module = create_module(own_plugin, game, settings.seed);
    if (not_to_be_played(own_plugin, game, module, result)) {
        return result;
    }
    DriveSetup setup;
    setup.module = module.get();
    setup.plugin = plugin;
    setup.time_rule_player = module && settings.time_rule ? self_index : -1;
    setup.frame_hook = computers_play;
    DriveOutcome outcome = drive_game(game, setup, console);
    if (outcome.abandoned) {
        result.abandoned = true;
        result.frames = game.getFrameCount();
        return result; // the module goes without onEnd
    }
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
    HostGame game(map, specs, options);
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
    result.seed = replay.seed;
    result.players = specs;
    ModulePtr module = create_module(plugin, game, replay.seed);
    if (not_to_be_played(plugin, game, module, result)) {
        return result;
    }
    DriveSetup setup;
    setup.module = module.get();
    setup.plugin = plugin;
    setup.before_step = end_as_recorded;
    DriveOutcome outcome = drive_game(game, setup, console);
    if (outcome.abandoned) {
        result.abandoned = true;
        result.frames = game.getFrameCount();
        return result;
    }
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
    std::string line = name.label() + ": " +
                       (result.replay_file.empty() ? "seed=" + std::to_string(result.seed) + " "
                                                   : result.replay_file + " ") +
                       "map=" + result.map_file + " winner=" + result.winner +
                       " frames=" + std::to_string(result.frames) +
                       " game_seconds=" + game_seconds_text(result.frames);
    return result.note.empty() ? line : line + " (" + result.note + ")";
}

std::string game_seconds_text(int frames) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", frames * 0.042);
    return seconds;
}

} // namespace runner
