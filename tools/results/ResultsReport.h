#pragma once
#include <string>
#include <vector>

#include "experiment/TestRunner.h"

namespace resultsreport {

// The recorded games of an experiment as readable text: one line per game (its number in the
// series from 1, as gamehost numbers the games of a series that the file began with; its map,
// enemy race and outcome, with the error of a game an error ended), one line per case
// selection of that game (case, score, time taken), and the totals.
std::string describe_results(const std::vector<vorn::TestRunner::TestData>& games);

// The name of a recorded outcome: "won", "lost", "error" or "unfinished".
std::string outcome_name(int outcome);

} // namespace resultsreport
