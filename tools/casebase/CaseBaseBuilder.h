#pragma once
#include <string>
#include <vector>

#include "CaseSource.h"
#include "casebase/Database.h"

namespace casemaker {

// The name of the case that carries a situation's plan: "situation/plan".
std::string case_name(const Situation& situation, const Variant& variant);

// The case base of the situations. Each situation becomes a composite case with the
// situation's state, whose children are its plans (each child a case with the same state);
// the composite is stored as often as the agent's case selection keeps candidates, so that
// those kept for a current state are all copies of the best-scoring situation, and the draw
// among them can only pick one of that situation's plans.
vorn::Database build_case_base(const std::vector<Situation>& situations);

} // namespace casemaker
