/*
 * Formats what the play benchmark prints from game records: a one-line summary per game, a table
 * of a game's timeline samples, and a summary table with one row per map and style. print_table
 * groups the records through rows_of, which keeps pointers into the caller's vector, so the rows
 * are built and used within that one call. Each column of means goes through mean_of, which skips
 * games that ended in an error and prints "-" when no game counts. Numbers are formatted with
 * snprintf into fixed buffers before they are joined into lines.
 */
#include "PlayReport.h"

#include <algorithm>
#include <cstdio>

namespace playbench {

namespace {

// The buffer holds 64 bytes; snprintf cuts longer output short instead of writing past it.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The pointers point into the records passed to rows_of and stay valid only while that vector is
// unchanged.
struct Row {
    std::string map;
    std::string style;
    std::vector<const GameRecord*> games;
};

// Each record is matched against the rows found so far by a linear search, so rows keep the order
// in which their map and style pair first appears. For example, records for A attack, B attack and
// A attack give two rows: A with two games, then B with one.
std::vector<Row> rows_of(const std::vector<GameRecord>& records) {
    std::vector<Row> rows;
    for (const GameRecord& record : records) {
        const std::string style = opponent::style_name(record.style);
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const Row& r) { return r.map == record.map && r.style == style; });
        if (row == rows.end()) {
            rows.push_back({record.map, style, {}});
            // After push_back the new row is the last element; the iterator is taken again because
            // push_back may move the elements.
            row = rows.end() - 1;
        }
        row->games.push_back(&record);
    }
    return rows;
}

// Counts error games as well, unlike mean_of, so the errors column counts the games that the means
// leave out.
int count(const Row& row, Outcome outcome) {
    return static_cast<int>(std::count_if(row.games.begin(), row.games.end(),
                                          [&](const GameRecord* game) { return game->outcome == outcome; }));
}

// The mean of a figure over the games played (not those that ended in an error) for which
// `has` holds; "-" when there are none.
template <typename Has, typename Figure>
std::string mean_of(const Row& row, Has has, Figure figure, const char* pattern) {
    double sum = 0;
    int games = 0;
    for (const GameRecord* game : row.games) {
        if (game->outcome != Outcome::Error && has(*game)) {
            sum += figure(*game);
            ++games;
        }
    }
    // For example, lengths of 20000 and 25000 frames with "%.0f" give "22500".
    return games == 0 ? "-" : format(pattern, sum / games);
}

// For figures that every game without an error has.
template <typename Figure>
std::string mean_of(const Row& row, Figure figure, const char* pattern) {
    return mean_of(
        row, [](const GameRecord&) { return true; }, figure, pattern);
}

// A game of zero frames gives 0 instead of a division by zero; 4200 commands over 2000 frames give
// 2.10.
double commands_per_frame(const GameRecord& game) {
    return game.frames > 0 ? static_cast<double>(game.commands) / game.frames : 0.0;
}

} // namespace

std::string game_line(const GameRecord& record) {
    std::string line = record.map + " " + opponent::style_name(record.style) + " seed " +
                       std::to_string(record.seed) + ": " + outcome_name(record.outcome);
    // An error game has no figures worth printing, so only the error text follows.
    if (record.outcome == Outcome::Error) {
        return line + " (" + record.error + ")";
    }
    // A negative first_attack marks a game without an attack and is printed as "none".
    line += " at frame " + std::to_string(record.frames) + ", first attack " +
            (record.first_attack < 0 ? std::string("none") : std::to_string(record.first_attack)) +
            ", peak army " + std::to_string(record.peak_army) + " (enemy " +
            std::to_string(record.enemy_peak_army) + "), " + std::to_string(record.blocked_frames) +
            " frames supply blocked, " + format("%.2f", commands_per_frame(record)) + " commands a frame";
    return line;
}

void print_timeline(std::ostream& out, const GameRecord& record) {
    // A game without samples prints nothing, not even its heading.
    if (record.timeline.empty()) {
        return;
    }
    out << "  " << record.map << " " << opponent::style_name(record.style) << " seed " << record.seed
        << ":\n";
    char line[200];
    std::snprintf(line, sizeof line, "  %7s %5s %7s %9s %8s %6s %10s %13s %12s\n", "frame", "army", "workers",
                  "supply", "minerals", "gas", "enemy army", "enemy workers", "enemy supply");
    out << line;
    for (const Sample& s : record.timeline) {
        std::snprintf(line, sizeof line, "  %7d %5d %7d %4d/%-4d %8d %6d %10d %13d %7d/%-4d\n", s.frame,
                      s.army, s.workers, s.supply_used, s.supply_total, s.minerals, s.gas, s.enemy_army,
                      s.enemy_workers, s.enemy_supply_used, s.enemy_supply_total);
        out << line;
    }
}

void print_table(std::ostream& out, const std::vector<GameRecord>& records) {
    char line[256];
    // The heading and every row use one pattern so that the columns line up; every field is passed
    // as a string, which is why the numbers are formatted first.
    const char* heading = "%-16s %-8s %5s %4s %5s %9s %6s %11s %12s %9s %10s %8s %10s\n";
    std::snprintf(line, sizeof line, heading, "map", "against", "games", "won", "lost", "no winner", "errors",
                  "mean length", "first attack", "peak army", "enemy peak", "blocked", "cmds/frame");
    out << line;
    for (const Row& row : rows_of(records)) {
        const std::string length = mean_of(
            row, [](const GameRecord& g) { return g.frames; }, "%.0f");
        // Averaged only over the games whose first_attack is not negative.
        const std::string attack = mean_of(
            row, [](const GameRecord& g) { return g.first_attack >= 0; },
            [](const GameRecord& g) { return g.first_attack; }, "%.0f");
        const std::string army = mean_of(
            row, [](const GameRecord& g) { return g.peak_army; }, "%.1f");
        const std::string enemy = mean_of(
            row, [](const GameRecord& g) { return g.enemy_peak_army; }, "%.1f");
        const std::string blocked = mean_of(
            row, [](const GameRecord& g) { return g.blocked_frames; }, "%.0f");
        const std::string commands = mean_of(row, commands_per_frame, "%.2f");
        std::snprintf(line, sizeof line, heading, row.map.c_str(), row.style.c_str(),
                      std::to_string(row.games.size()).c_str(),
                      std::to_string(count(row, Outcome::Won)).c_str(),
                      std::to_string(count(row, Outcome::Lost)).c_str(),
                      std::to_string(count(row, Outcome::NoWinner)).c_str(),
                      std::to_string(count(row, Outcome::Error)).c_str(), length.c_str(), attack.c_str(),
                      army.c_str(), enemy.c_str(), blocked.c_str(), commands.c_str());
        out << line;
    }
    out << "(means over the games played; first attack over the games with one; peak army in supply;\n"
           " blocked: frames with less than 2 supply free below the cap; cmds/frame: the agent's commands)\n";
}

} // namespace playbench
