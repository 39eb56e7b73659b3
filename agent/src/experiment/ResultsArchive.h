#pragma once
#include <string>
#include <vector>

#include "experiment/TestRunner.h"

namespace vorn {

// The results file: a text archive of the recorded games.

// False when the file cannot be opened (no series yet). Throws std::runtime_error naming the
// file when it opens but holds no readable archive; games is then left unchanged.
bool read_results_file(const std::string& path, std::vector<TestRunner::TestData>& games);
// The games of a results file's text; throws std::exception (ArchiveError above all) when it
// is not a readable archive of them.
std::vector<TestRunner::TestData> parse_results(std::string text);
// The text archive of the games, as the archive library writes it.
std::string format_results(const std::vector<TestRunner::TestData>& games);
// Replaces the file whole. Returns "" on success, else why it could not be written (the old file
// is then kept).
std::string write_results_file(const std::string& path, const std::vector<TestRunner::TestData>& games);

} // namespace vorn
