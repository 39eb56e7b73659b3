#pragma once
// Replays made without running gamehost, for tests of plug-ins that watch replays (the
// recorder needs replays with three players, or with no winner). Write them with write_replay.
#include <cstdint>
#include <string>
#include <vector>

#include <opponent/ComputerPlayer.h>
#include <runner/Replay.h>
#include <sim/Map.h>

namespace runner {

// Plays a game of built-in computer players (one per entry of `players`; players beyond the
// map's start locations get no units) and returns its replay. `map_file` is the map's name as
// a configuration would give it, relative to the game folder (e.g. "maps/NAME.map").
Replay record_computer_game(const sim::Map& map, const std::string& map_file,
                            const std::vector<ReplayPlayer>& players, opponent::Style style,
                            std::uint64_t seed, int frame_limit);

// A replay in which nobody gives an order: it ends at `end_frame` with player `winner` the
// victor, or with no winner when `winner` is -1.
Replay scripted_replay(const sim::Map& map, const std::string& map_file,
                       const std::vector<ReplayPlayer>& players, int end_frame, int winner,
                       std::uint64_t seed = 1);

} // namespace runner
