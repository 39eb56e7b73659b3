/*
 * Builds the readable report of recorded games: a line per game with its case selections indented
 * beneath it, then one totals line. Each game's outcome is named by outcome_name and also tallied
 * by its raw value into one of four counters, which the totals line reads.
 */
#include "ResultsReport.h"

#include <cstdio>

namespace resultsreport {

namespace {

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

// Any value that matches none of the three named outcomes, negative or otherwise, reads as
// "unfinished".
std::string outcome_name(int outcome) {
    switch (outcome) {
    case vorn::TestRunner::outcome_won:
        return "won";
    case vorn::TestRunner::outcome_lost:
        return "lost";
    case vorn::TestRunner::outcome_error:
        return "error";
    default:
        return "unfinished";
    }
}

std::string describe_results(const std::vector<vorn::TestRunner::TestData>& games) {
    std::string text;
    int counts[4] = {0, 0, 0, 0}; // won, lost, error, unfinished
    for (const vorn::TestRunner::TestData& game : games) {
        const std::string outcome = outcome_name(game.outcome);
        // Clamps the raw outcome into an index: 0, 1 and 2 are used as they are, and any other
        // value, e.g. -1 or 7, lands in counts[3], so the array is never indexed out of range.
        ++counts[game.outcome >= 0 && game.outcome <= 2 ? game.outcome : 3];
        // The file counts games from 0; people, gamehost and scripts/play count them from 1.
        text += "game " + std::to_string(game.number + 1) + ": " + game.map_name + " against " +
                game.enemy_race + ": " + outcome + (game.error.empty() ? "" : " (" + game.error + ")") + "\n";
        for (const vorn::TestRunner::SelectionData& selection : game.selections) {
            // Scores get three decimals and times two here, against four and three in the CSV.
            text += "  case " + selection.case_name + ", score " + format("%.3f", selection.score) +
                    ", chosen in " + format("%.2f", selection.elapsed) + " ms\n";
        }
    }
    text += std::to_string(games.size()) + (games.size() == 1 ? " game" : " games") + ": won " +
            std::to_string(counts[0]) + ", lost " + std::to_string(counts[1]) + ", error " +
            std::to_string(counts[2]);
    // The unfinished total appears only when nonzero, so a series with every game ended reads like
    // "3 games: won 2, lost 1, error 0".
    if (counts[3] > 0) {
        text += ", unfinished " + std::to_string(counts[3]);
    }
    return text + "\n";
}

} // namespace resultsreport
