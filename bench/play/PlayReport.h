#pragma once
// What the play benchmark prints: a line per game as it ends, its course on request, and the
// table of every map and style.
#include <ostream>
#include <string>
#include <vector>

#include "GameRecord.h"

namespace playbench {

// "cinder-ford attack seed 3: won at frame 23000, first attack 9000, peak army 40 (enemy 50),
// 820 frames supply blocked, 2.10 commands a frame".
std::string game_line(const GameRecord& record);

// The samples of the game's timeline, one line each.
void print_timeline(std::ostream& out, const GameRecord& record);

// One row per map and style, in the order they first occur among the records.
void print_table(std::ostream& out, const std::vector<GameRecord>& records);

} // namespace playbench
