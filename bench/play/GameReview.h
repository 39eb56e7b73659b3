#pragma once
// Watches a game again from its replay and fills in what the play benchmark reports of it.
#include <runner/Replay.h>
#include <sim/Map.h>

#include "GameRecord.h"

namespace playbench {

// Re-simulates the replay of a game in which player 0 was the agent and player 1 its enemy, and
// sets the record's first attack, peak armies, blocked frames, commands and, every
// `timeline_interval` frames (0: never), a sample of the timeline.
void review_game(const runner::Replay& replay, const sim::Map& map, int timeline_interval,
                 GameRecord& record);

} // namespace playbench
