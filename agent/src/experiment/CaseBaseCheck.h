#pragma once
#include <string>

#include "retrieval/CaseBase.h"

namespace vorn {

// The experiment's case base, read once for the coming game: the planner plans with what this
// returns. An experiment whose every game would be a forfeit for want of cases is not started:
// throws std::runtime_error "Could not read case base PATH: ..." with the reason when the file
// is missing, not a regular file or not a readable case base, and "Case base PATH holds no
// case ..." when it holds nothing a selection could choose.
CaseBase read_experiment_case_base(const std::string& path);

} // namespace vorn
