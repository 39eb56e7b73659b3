/*
 * Builds the CSV header lines and rows for two tables: one row per played game and one per replay.
 * Each row builder puts its own leading fields in front of the same shared columns made from a
 * GameResult, then hands the whole list to common::csv_row. The shared columns are the races,
 * player name, winner, outcome, frames, game seconds, note and nine timing columns. Each header
 * string is built once into a function static. Its column order must match the field order of its
 * row builder, because nothing checks that they agree.
 */
#include <runner/GameTables.h>

#include <common/Csv.h>

#include <vector>

namespace runner {

namespace {

// The nine timing names shared by both headers. game_columns fills them in this order: four
// millisecond figures, then one count per entry of times.over, then onStart and onEnd times.
const char* const time_columns =
    "time_p50_ms,time_p99_ms,time_p99_9_ms,time_max_ms,over_55ms,over_1s,over_10s,"
    "onstart_ms,onend_ms";

std::string race_name(const GameResult& result, std::size_t player) {
    // An index past the player list gives an empty name instead of failing, so a result with no
    // players still yields a full row.
    return player < result.players.size() ? result.players[player].race.getName() : "";
}

std::string enemy_races(const GameResult& result) {
    std::string races;
    // Starts at 1 because player 0 fills the race column. The others are joined with semicolons,
    // e.g. enemies Zerg and Terran give "Zerg;Terran".
    for (std::size_t player = 1; player < result.players.size(); ++player) {
        races += (player > 1 ? ";" : "") + race_name(result, player);
    }
    return races;
}

// Player 0's outcome.
std::string outcome(const GameResult& result) {
    // A negative winner_id means no winner was recorded. Id 0 means player 0 won, and any other id
    // means it lost.
    if (result.winner_id < 0) {
        return "none";
    }
    return result.winner_id == 0 ? "won" : "lost";
}

// The columns from the race on that games and replays share: race, enemy_races, player, winner,
// result, frames, game_seconds, note and the nine time columns.
std::vector<std::string> game_columns(const GameResult& result) {
    std::vector<std::string> columns = {race_name(result, 0),
                                        enemy_races(result),
                                        result.players.empty() ? "" : result.players[0].name,
                                        result.winner_id < 0 ? "" : result.winner,
                                        outcome(result),
                                        std::to_string(result.frames),
                                        game_seconds_text(result.frames),
                                        result.note};
    // Without a time summary the nine timing columns are appended as empty strings, so the row
    // keeps the header's column count.
    if (!result.times) {
        columns.resize(columns.size() + 9);
        return columns;
    }
    const TimeSummary& times = *result.times;
    for (double ms : {times.p50, times.p99, times.p999, times.max}) {
        columns.push_back(milliseconds_text(ms));
    }
    for (int over : times.over) {
        columns.push_back(std::to_string(over));
    }
    columns.push_back(milliseconds_text(times.on_start));
    columns.push_back(milliseconds_text(times.on_end));
    return columns;
}

} // namespace

const std::string& games_table_header() {
    static const std::string header =
        std::string("game,seed,map,opponent,race,enemy_races,player,winner,result,"
                    "frames,game_seconds,note,") +
        time_columns + ",replay\n";
    return header;
}

const std::string& replays_table_header() {
    static const std::string header =
        std::string("replay,file,map,seed,race,enemy_races,player,winner,result,frames,game_seconds,note,") +
        time_columns + "\n";
    return header;
}

std::string games_table_row(int number, const GameResult& result, const std::string& opponent,
                            const std::string& replay) {
    std::vector<std::string> fields = {std::to_string(number), std::to_string(result.seed), result.map_file,
                                       opponent};
    // Each column is moved out of the temporary vector, which lives until the loop ends.
    for (std::string& column : game_columns(result)) {
        fields.push_back(std::move(column));
    }
    // Placed last to match the trailing replay column of games_table_header.
    fields.push_back(replay);
    return common::csv_row(fields);
}

std::string replays_table_row(int number, const GameResult& result) {
    std::vector<std::string> fields = {std::to_string(number), result.replay_file, result.map_file,
                                       std::to_string(result.seed)};
    for (std::string& column : game_columns(result)) {
        fields.push_back(std::move(column));
    }
    return common::csv_row(fields);
}

} // namespace runner
