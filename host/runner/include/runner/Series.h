#pragma once
// A series of games in one process, as the game folder's configuration asks: before every game
// "bwapi-data/bwapi.ini" is read again; the series stops when it says auto_menu OFF or names no
// map any more, after --games games, when every replay it names was played once (without
// --games), at a setup error, or when the plug-in makes no module, and says why. Plug-in
// libraries stay loaded for the whole series.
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
    std::uint64_t seed = 1; // game N plays with seed + N - 1
    int frame_limit = 86400;
    opponent::Style style = opponent::Style::Attacking;
    bool time_rule = false; // a plug-in over the time limits loses the game
};

// Exit codes of the host.
constexpr int exit_ok = 0;
constexpr int exit_setup_error = 1;
constexpr int exit_usage = 2;

// Plays the series and ends it with the line "series over after N games: WHY" ("N replays", or
// "N games and M replays" when it played both; games and replays are numbered apart, each from
// 1: "game 2: ...", "replay 1: ..."); exit_ok when
// every game ran, exit_setup_error when the configuration, a plug-in (its library, or its
// newAIModule making no module) or a map stopped it or a map or replay could not be played.
int run_series(const SeriesOptions& options, Console& console);

// Where a game's replay goes, for the configuration's "save_replay" value (a file name, a
// folder ending in "/" or an existing folder; "%MAP%", "%SEED%" and "%GAME%" are replaced by
// the map file's name without extension, the seed and the game's number). An existing file is
// never replaced: "-2", "-3", ... is added before the extension.
std::filesystem::path replay_destination(const std::filesystem::path& game_dir,
                                         const std::string& save_replay, const std::string& map_file,
                                         std::uint64_t seed, int game_number);

} // namespace runner
