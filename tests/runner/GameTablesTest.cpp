// The game folder's tables: a CSV row per game and per replay.
#include <gtest/gtest.h>

#include <runner/GameTables.h>

namespace {

// Counts a CSV line's fields as one more than its commas outside quotes: for the line a,"b,c" it
// finds one comma outside quotes and returns 2.
std::size_t fields_in(const std::string& line) {
    // The rows below quote no comma, so every comma outside quotes separates two fields.
    std::size_t fields = 1;
    bool quoted = false;
    for (char c : line) {
        // Each quote flips the state, so a doubled quote inside a quoted field, as in the note's
        // ""on time"", flips it twice and the count stays inside the field.
        quoted = c == '"' ? !quoted : quoted;
        fields += c == ',' && !quoted ? 1 : 0;
    }
    return fields;
}

// A three-player game that player 0 loses: winner_id 2 points at Computer-2, and every time column
// has a value.
runner::GameResult finished_game() {
    runner::GameResult result;
    result.map_file = "maps/cinder-ford.map";
    result.seed = 7;
    result.players = {{"Ombrafel", BWAPI::Races::Protoss},
                      {"Computer-1", BWAPI::Races::Zerg},
                      {"Computer-2", BWAPI::Races::Terran}};
    result.winner = "Computer-2";
    result.winner_id = 2;
    result.frames = 13137;
    // The note holds a comma and quotes, so its field must be quoted and its quotes doubled.
    result.note = "Ombrafel left at frame 13137, \"on time\"";
    runner::TimeSummary times;
    times.p50 = 0.0294;
    times.p99 = 0.079;
    times.p999 = 0.166;
    times.max = 12.5;
    times.over = {1, 0, 0};
    times.on_start = 1.301;
    times.on_end = 0.012;
    result.times = times;
    return result;
}

TEST(GameTables, AGameRowHoldsTheColumnsOfTheHeaderInItsOrder) {
    const std::string row =
        runner::games_table_row(12, finished_game(), "attack", "replays/cinder-ford-7.rep");
    // Reading the row: lost because winner_id 2 is not player 0; the enemy races joined by ';';
    // times to three places, so 0.0294 reads 0.029 and 12.5 reads 12.500; 551.8 seconds agrees
    // with 42 ms a frame, 13137 × 0.042 = 551.754.
    EXPECT_EQ(row,
              "12,7,maps/cinder-ford.map,attack,Protoss,Zerg;Terran,Ombrafel,Computer-2,lost,13137,551.8,"
              "\"Ombrafel left at frame 13137, \"\"on time\"\"\",0.029,0.079,0.166,12.500,1,0,0,1.301,0.012,"
              "replays/cinder-ford-7.rep\n");
    EXPECT_EQ(fields_in(row), fields_in(runner::games_table_header()));
    EXPECT_EQ(runner::games_table_header().back(), '\n');
}

TEST(GameTables, OutcomesAreFromPlayerZerosViewAndNoPlugInLeavesTheTimesEmpty) {
    runner::GameResult result = finished_game();
    // With no time summary and no note, the note, the nine time columns and the empty replay give
    // eleven empty fields after 551.8.
    result.times.reset();
    result.note.clear();
    result.winner_id = 0;
    result.winner = "Ombrafel";
    EXPECT_EQ(runner::games_table_row(1, result, "passive", ""),
              "1,7,maps/"
              "cinder-ford.map,passive,Protoss,Zerg;Terran,Ombrafel,Ombrafel,won,13137,551.8,,,,,,,,,,,\n");
    // winner_id -1 empties the winner column and makes the result none, whatever winner holds.
    result.winner_id = -1;
    result.winner = "none";
    const std::string row = runner::games_table_row(1, result, "passive", "");
    EXPECT_NE(row.find(",Ombrafel,,none,"), std::string::npos) << row;
}

TEST(GameTables, AReplayRowNamesTheReplayAndItsSeed) {
    runner::GameResult result = finished_game();
    // The comma in the file name forces that field into quotes, and fields_in must still match the
    // header's count.
    result.replay_file = "replays/a,b.rep";
    const std::string row = runner::replays_table_row(3, result);
    // rfind at position 0 can only match at the start, so equality with 0 checks that the row
    // begins with this prefix.
    EXPECT_EQ(
        row.rfind(
            "3,\"replays/a,b.rep\",maps/cinder-ford.map,7,Protoss,Zerg;Terran,Ombrafel,Computer-2,lost,", 0),
        0u)
        << row;
    EXPECT_EQ(fields_in(row), fields_in(runner::replays_table_header()));
}

} // namespace
