#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "experiment/TestRunner.h"

namespace vorn {

// The results file: a text archive of the recorded games, read whole (here) or a game at a
// time (ResultsFile.h).

// A series of a hundred thousand games with dozens of selections each stays far below this.
constexpr std::size_t max_results_bytes = std::size_t(256) << 20;

// False when there is no file (no series yet). Throws std::runtime_error "Could not read results
// file PATH: REASON" when something is there that is not one whole archive of games (not a
// regular file, unreadable, damaged, another archive, anything after the last game); games is
// then left unchanged.
bool read_results_file(const std::string& path, std::vector<TestRunner::TestData>& games);
// The games of a results file's text; throws std::exception (ArchiveError above all) when it
// is not one whole archive of them.
std::vector<TestRunner::TestData> parse_results(std::string text);
// The text archive of the games, as the archive library writes it.
std::string format_results(const std::vector<TestRunner::TestData>& games);
// Replaces the file whole. Returns "" on success, else why it could not be written (the old file
// is then kept).
std::string write_results_file(const std::string& path, const std::vector<TestRunner::TestData>& games);

} // namespace vorn
