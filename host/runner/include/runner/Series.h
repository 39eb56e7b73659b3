#pragma once
// A series of games in one process, as the game folder's configuration asks: before every game
// "bwapi-data/bwapi.ini" is read again; the series stops when it says auto_menu OFF or names no
// map any more, after --games games, when no replay it names is left to play, when the plug-in
// ends it (Game::endSeries), at a setup error, when the plug-in makes no module, or at SIGINT
// or SIGTERM, and says why. Plug-in libraries stay loaded for the whole series.
//
// The game folder may be shared with other gamehost processes and continues what earlier runs
// left: each game takes the folder's next game number and seed, each replay the next replay
// number, and a replay that a process plays or that a plug-in saw to its end is not played by
// another (SeriesFolder).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include <opponent/ComputerPlayer.h>
#include <runner/Console.h>

namespace runner {

struct SeriesOptions {
    std::filesystem::path game_dir = ".";
    std::vector<std::filesystem::path> fallback_dirs; // where shipped maps are found
    // At most this many games and replays together; when given, replays may also be played more
    // than once.
    std::optional<int> games;
    // The seed of the run's first game; the run's N-th game plays with seed + N - 1. Without
    // it, each game plays with the seed after the last one the folder handed out (1 in a new
    // folder).
    std::optional<std::uint64_t> seed;
    int frame_limit = 86400;
    opponent::Style style = opponent::Style::Attacking;
    bool time_rule = false; // a plug-in over the time limits loses the game
};

// Exit codes of the host.
constexpr int exit_ok = 0;
constexpr int exit_setup_error = 1;
constexpr int exit_usage = 2;
// A signal ended the series: 128 + the signal, as a shell reports a process it ended (130 for
// SIGINT, 143 for SIGTERM).
constexpr int exit_signal_base = 128;

// Plays the series and ends it with the line "series over after N games: WHY" ("N replays", or
// "N games and M replays" when it played both; the lines about a game or a replay start with
// its number in the folder: "game 12: ...", "replay 3: ..."); exit_ok when every game ran and
// was kept, exit_setup_error when the configuration, the folder's record, a plug-in (its
// library, or its newAIModule making no module) or a map stopped it, a map or replay could not
// be played, a game's replay or table row could not be written or a plug-in reported a
// failure, and exit_signal_base + the signal when a signal ended it.
int run_series(const SeriesOptions& options, Console& console);

// The name of a game's replay file, for the configuration's "save_replay" value (a file name, a
// folder ending in "/" or an existing folder, where it is named "%MAP%-%SEED%.rep"; "%MAP%",
// "%SEED%" and "%GAME%" are replaced by the map file's name without extension, the seed and the
// game's number). Copy 1 is that name; copy N (from 2) adds "-N" before the extension: the
// replay takes the first copy whose name is free.
std::filesystem::path replay_file_name(const std::filesystem::path& game_dir, const std::string& save_replay,
                                       const std::string& map_file, std::uint64_t seed, int game_number,
                                       int copy);

} // namespace runner
