#pragma once
// One game of the play benchmark: the agent against a built-in player in a game folder of its own.
#include <cstdint>
#include <string>

#include <opponent/ComputerPlayer.h>

#include "GameRecord.h"

namespace playbench {

struct GameJob {
    std::string map_file; // path of the map
    opponent::Style style = opponent::Style::Attacking;
    std::uint64_t seed = 1;
};

struct GameSetup {
    std::string project; // the source folder, with the game folder template game/
    std::string plugin;  // the agent's library
    std::string cases;   // a case base to install as default.index; empty: the shipped one
    int frame_limit = 86400;
    int timeline_interval = 0; // 0: no timeline
};

// "cinder-ford-attack-3": the name of a game's folder and replay.
std::string game_name(const GameJob& job);

// Makes the game folder `folder` from the template, makes it the working folder (the agent reads
// and writes its files relative to it), plays the game and reviews its replay, which it leaves in
// the folder's replays/ with the agent's log and screen log. Meant for a process of its own: it
// changes the working folder for good. Problems become a record with the outcome Error.
GameRecord play_in_folder(const GameJob& job, const GameSetup& setup, const std::string& folder);

} // namespace playbench
