#include <runner/GamePlay.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include <sim/Session.h>

#include "GuardedModule.h"

namespace runner {

namespace {

// Prints the screen's printf lines as they come, with their frames, and a progress line every
// so many frames.
class ScreenEcho {
public:
    ScreenEcho(const sim::SimGame& game, Console& console) : game_(game), console_(console) {}

    void after_frame() {
        flush();
        int frame = game_.getFrameCount();
        if (!console_.quiet && console_.progress_interval > 0 && frame > 0 &&
            frame % console_.progress_interval == 0)
            console_.out << "game " << console_.game_number << ": frame " << frame << '\n';
    }

    // The plug-in's terrain thread may print at any time, so the lines are copied under the
    // game's lock.
    void flush() {
        for (const sim::ScreenLine& line : game_.printed_lines_from(printed_)) {
            ++printed_;
            if (!console_.quiet)
                console_.out << '[' << line.frame << "] " << line.text << '\n';
        }
    }

private:
    const sim::SimGame& game_;
    Console& console_;
    std::size_t printed_ = 0;
};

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

// Creates the plug-in's module for the game; on failure the error is stored and no module made.
ModulePtr create_module(const Plugin* plugin, sim::SimGame& game, std::string& error) {
    if (!plugin)
        return nullptr;
    try {
        return ModulePtr(plugin->create_module(&game));
    } catch (const PluginFactoryError& e) {
        error = e.what();
    }
    return nullptr;
}

// Drives a session from onStart to onEnd, the plug-in's module (if any) behind a guard.
// `before_step` may end the game (a replay at its recorded end). Returns the plug-in's failure.
std::string drive(sim::SimGame& game, BWAPI::AIModule* module, const Plugin* plugin,
                  const std::function<void(sim::SimGame&)>& frame_hook,
                  const std::function<void()>& before_step, Console& console) {
    std::unique_ptr<GuardedModule> guarded;
    if (module)
        guarded = std::make_unique<GuardedModule>(*module, game, plugin->path());
    sim::Session session(game, guarded.get());
    if (frame_hook)
        session.set_frame_hook(frame_hook);
    ScreenEcho echo(game, console);
    session.start();
    echo.flush();
    while (!game.is_over()) {
        before_step();
        if (game.is_over() || !session.step())
            break;
        echo.after_frame();
    }
    session.finish();
    echo.flush();
    return guarded ? guarded->failure() : std::string();
}

std::string winner_name(const sim::SimGame& game) {
    BWAPI::Player* winner = game.winner();
    return winner ? winner->getName() : "none";
}

// A plug-in that made no module leaves at once, so its player loses (and the replay says so).
void plugin_player_leaves(sim::SimGame& game, int plugin_player) {
    BWAPI::Player* previous = game.acting_player();
    game.set_acting_player(game.player(plugin_player));
    game.leaveGame();
    game.set_acting_player(previous);
}

Replay record(const sim::SimGame& game, const sim::Map& map, const std::string& map_file,
              const std::vector<PlayerSlot>& players, const GameSettings& settings) {
    Replay replay;
    replay.map_file = map_file;
    replay.map_hash = map.content_hash();
    replay.seed = settings.seed;
    replay.frame_limit = settings.frame_limit;
    for (const PlayerSlot& slot : players)
        replay.players.push_back({slot.name, slot.race});
    replay.end_frame = game.getFrameCount();
    replay.winner = game.winner() ? game.winner()->getID() : -1;
    replay.state_hash = game.state_hash();
    replay.commands = game.command_log();
    return replay;
}

} // namespace

GameResult play_game(const sim::Map& map, const std::string& map_file, const std::vector<PlayerSlot>& players,
                     const Plugin* plugin, const GameSettings& settings, Console& console) {
    std::vector<sim::PlayerSpec> specs;
    int self_index = -1;
    for (std::size_t id = 0; id < players.size(); ++id) {
        specs.push_back({players[id].name, players[id].race});
        if (players[id].plugin)
            self_index = static_cast<int>(id);
    }
    sim::GameOptions options;
    options.seed = settings.seed;
    options.frame_limit = settings.frame_limit;
    options.self_index = self_index;
    sim::SimGame game(map, specs, options);
    GameScope scope(&game);

    std::vector<std::unique_ptr<opponent::ComputerPlayer>> computers;
    for (std::size_t id = 0; id < players.size(); ++id)
        if (!players[id].plugin)
            computers.push_back(std::make_unique<opponent::ComputerPlayer>(
                game, game.player(static_cast<int>(id)), settings.style));
    auto computers_play = [&computers](sim::SimGame&) {
        for (auto& computer : computers)
            computer->play_frame();
    };

    GameResult result;
    result.map_file = map_file;
    ModulePtr module = create_module(self_index >= 0 ? plugin : nullptr, game, result.plugin_error);
    if (self_index >= 0 && !module)
        plugin_player_leaves(game, self_index);
    else
        result.plugin_error = drive(
            game, module.get(), plugin, computers_play, [] {}, console);
    module.reset();
    result.winner = winner_name(game);
    result.frames = game.getFrameCount();
    result.state_hash = game.state_hash();
    result.replay = record(game, map, map_file, players, settings);
    return result;
}

GameResult play_replay(const Replay& replay, const sim::Map& map, const std::string& replay_name,
                       const Plugin* plugin, Console& console) {
    std::vector<sim::PlayerSpec> specs;
    for (const ReplayPlayer& player : replay.players)
        specs.push_back({player.name, player.race});
    sim::GameOptions options;
    options.seed = replay.seed;
    options.frame_limit = replay.frame_limit;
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
        if (game.is_over() || game.getFrameCount() < replay.end_frame)
            return;
        if (replay.winner >= 0)
            game.force_victory(game.player(replay.winner));
        else
            game.end_without_winner();
    };

    GameResult result;
    result.map_file = replay.map_file;
    ModulePtr module = create_module(plugin, game, result.plugin_error);
    std::string error = drive(game, module.get(), plugin, nullptr, end_as_recorded, console);
    if (result.plugin_error.empty())
        result.plugin_error = error;
    module.reset();
    result.winner = winner_name(game);
    result.frames = game.getFrameCount();
    result.state_hash = game.state_hash();
    result.diverged =
        !game.left_game() && result.plugin_error.empty() && result.state_hash != replay.state_hash;
    return result;
}

std::string result_line(int game_number, const GameResult& result) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", result.frames * 0.042);
    return "game " + std::to_string(game_number) + ": map=" + result.map_file + " winner=" + result.winner +
           " frames=" + std::to_string(result.frames) + " seconds=" + seconds;
}

} // namespace runner
