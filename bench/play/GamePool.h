#pragma once
// Plays the benchmark's games in processes of their own, a few at a time: the agent is one game
// per process (its world state is the library's), and the games use the machine's cores.
#include <functional>
#include <string>
#include <vector>

#include "GameRecord.h"
#include "PlayGame.h"

namespace playbench {

struct PoolSetup {
    GameSetup game;
    int jobs = 4;     // games at the same time
    std::string keep; // folder for the game folders to keep; empty: they go
};

// Plays every job and returns their records in the order of the jobs; `finished` is called as each
// game ends, in the order they end. A game whose process fails is an Error record (see record_of_game).
std::vector<GameRecord> play_all(const std::vector<GameJob>& jobs, const PoolSetup& setup,
                                 const std::function<void(const GameRecord&)>& finished);

// The record of a game whose process ended with `wait_status` (as waitpid gives it) after writing
// `record_file`: the record it wrote, or an Error record with the job's map, style and seed and
// the reason when the process died of a signal, ended with another exit status than 0, or left no
// record, an empty one or one cut short.
GameRecord record_of_game(const GameJob& job, const std::string& record_file, int wait_status);

} // namespace playbench
