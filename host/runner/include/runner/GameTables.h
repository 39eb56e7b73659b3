#pragma once
// The game folder's tables for people who analyse a series: a CSV row per game ("games.csv")
// and per replay ("replays.csv"), appended by gamehost under the folder's lock. RFC 4180: comma
// separated, a field with a comma, quote, CR or newline quoted with its quotes doubled, "\n" line
// ends, numbers in plain decimal, an empty field for "none" or "not measured".
#include <string>

#include <runner/GamePlay.h>

namespace runner {

constexpr const char* games_table = "games.csv";
constexpr const char* replays_table = "replays.csv";

// The header lines, each ending with "\n".
const std::string& games_table_header();
const std::string& replays_table_header();

// The row of game `number` of the folder, played against the built-in players of `opponent`
// ("attack" or "passive"); `replay` is the replay file it wrote, relative to the game folder, or
// empty.
std::string games_table_row(int number, const GameResult& result, const std::string& opponent,
                            const std::string& replay);
// The row of replay `number` of the folder.
std::string replays_table_row(int number, const GameResult& result);

} // namespace runner
