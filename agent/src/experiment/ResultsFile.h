#pragma once
// The results file as a series grows it: checked to its end and added to one game at a time, so
// that a file of any length costs the memory of one game, not of all of them.
#include <cstddef>
#include <optional>
#include <string>

#include "experiment/TestRunner.h"

namespace vorn {

// What a pass over a whole results file found: its games' count and where the archive holds
// what an added game changes.
struct ResultsFileSummary {
    std::size_t games = 0;
    std::size_t size = 0;      // the file's length in bytes
    std::size_t count_at = 0;  // where the count of games stands (the archive's first count)
    std::size_t games_end = 0; // just after the last game (or the empty list)
    unsigned long library_version = 0;
    // Some game holds a case selection: the archive has described that class already.
    bool has_selection = false;
};

// Reads the results file at path to its end, one game at a time. None when there is no file.
// Throws std::runtime_error "Could not read results file PATH: REASON" when something is there
// that is not one whole archive of games: not a regular file, unreadable, damaged, another
// archive, a count that does not match the games, anything but blanks after the last game.
std::optional<ResultsFileSummary> check_results_file(const std::string& path);

// Adds game to the results file at path, which check_results_file described as summary (none:
// there was no file) and which nobody has changed since (both under the file's lock). The old
// bytes are copied once into the file's replacement, with the count one higher and the game
// after the last one; the text is what the archive library would write for all the games. Returns
// "" on success, else why not; the file is then as it was.
std::string append_to_results_file(const std::string& path, const std::optional<ResultsFileSummary>& summary,
                                   const TestRunner::TestData& game);

} // namespace vorn
