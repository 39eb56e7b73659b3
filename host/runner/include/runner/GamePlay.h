#pragma once
// One game: a map game with a plug-in and built-in computer players, or the re-simulation of
// a replay, driven through sim::Session in the host's order of callbacks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <opponent/ComputerPlayer.h>
#include <runner/Console.h>
#include <runner/FrameTimes.h>
#include <runner/PluginLoader.h>
#include <runner/Replay.h>
#include <sim/Map.h>

namespace runner {

struct PlayerSlot {
    std::string name;
    BWAPI::Race race = BWAPI::Races::Protoss;
    bool plugin = false; // the plug-in's player; the others are built-in computer players
};

struct GameSettings {
    std::uint64_t seed = 1;
    int frame_limit = 86400;
    opponent::Style style = opponent::Style::Attacking;
    // The plug-in's player loses the game (it leaves) once it is over the console's time limits.
    bool time_rule = false;
};

struct GameResult {
    std::string map_file;    // the map the game was played on, as the configuration named it
    std::string replay_file; // a replayed game's replay, as the configuration named it; else empty
    std::uint64_t seed = 0;  // the game's seed (a replay's: the one it recorded)
    std::vector<sim::PlayerSpec> players; // by player id
    std::string winner;                   // the winner's name, or "none"
    int winner_id = -1;                   // the winner's player id, or -1 for none
    int frames = 0;
    std::string plugin_error; // what the plug-in threw, naming the library and the callback
    // What the plug-in reported it could not do (Game::reportFailure), in order.
    std::vector<std::string> plugin_failures;
    bool diverged = false;     // a replay that ended in another state than the recorded game
    bool watcher_left = false; // the plug-in watching a replay left it (refused to watch it)
    // A signal asked gamehost to stop while the game was played: it was given up where it
    // stood, the plug-in's module destroyed without onEnd, and nothing of it is to be kept.
    bool abandoned = false;
    // Why the plug-in ended the series (Game::endSeries). With no module made, the game was not
    // played at all.
    std::optional<std::string> series_end;
    bool played = true; // false when the plug-in ended the series instead of making a module
    // Said in the result line: who left the game and when ("Ombrafel left at frame 0"), or why
    // the time rule ended it.
    std::string note;
    std::optional<TimeSummary> times; // the plug-in's time, when it had a module
    std::uint64_t state_hash = 0;
    Replay replay; // a played game's replay (left empty for a replayed game)
};

// Plays a game on the map. `map_file` is the name the configuration gave the map; at most one
// player is the plug-in's, and then `plugin` must be set. An exception out of the plug-in's
// callbacks is reported in the result and the plug-in's player loses. A factory that throws or
// makes no module throws PluginFactoryError: the game is not played; but a factory that ended
// the series (Game::endSeries) and made no module gives a result that was not played.
GameResult play_game(const sim::Map& map, const std::string& map_file, const std::vector<PlayerSlot>& players,
                     const Plugin* plugin, const GameSettings& settings, Console& console);

// Re-simulates a replay. `replay_name` is the replay's path as the configuration named it
// (Game::mapPathName); Game::mapFileName is its file name. The plug-in, if any, watches; a
// factory that makes no module throws PluginFactoryError. A replay longer than frame_limit is
// cut there: it ends without a winner, its result's note says so, and it is not compared with
// the game it recorded.
GameResult play_replay(const Replay& replay, const sim::Map& map, const std::string& replay_name,
                       const Plugin* plugin, Console& console, std::optional<int> frame_limit = std::nullopt);

// The result line: "game N: seed=SEED map=FILE winner=NAME frames=F game_seconds=S", or for a replay
// "replay N: REPLAY map=FILE winner=NAME frames=F game_seconds=S", where S is the game's length
// in game time (42 ms a frame, the game's fastest speed), not the time it took to play, and
// " (NOTE)" when the game has a note.
std::string result_line(const PlayName& name, const GameResult& result);

// A game's length in game time, in seconds with one decimal: "551.8".
std::string game_seconds_text(int frames);

} // namespace runner
