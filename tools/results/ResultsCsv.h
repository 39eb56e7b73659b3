#pragma once
// An experiment's record as a table for pandas, R or a spreadsheet.
#include <string>
#include <vector>

#include "experiment/TestRunner.h"

namespace resultsreport {

// RFC 4180 CSV with the header line
//   game,map,enemy_race,outcome,error,selection,case,score,time_ms
// and one row per case selection, in the game's order (`selection` counts them from 1); a game
// without a selection has one row with the last four fields empty. `game` counts from 1 as
// gamehost does, `outcome` is won, lost, error or unfinished, `time_ms` the time the selection
// took in milliseconds. Lines end with "\n".
std::string results_csv(const std::vector<vorn::TestRunner::TestData>& games);

} // namespace resultsreport
