#pragma once
#include <map>
#include <string>
#include <vector>

#include "casebase/Gamestate.h"
#include "casebase/PlanItem.h"

namespace vorn {

// A stored situation with the plan that was used in it. The spare fields are carried through
// the archive unread.
struct Case {
    Gamestate state;
    std::vector<PlanItem> plan;
    std::vector<PlanItem> spare_plan;
    int spare_a = -1;
    int spare_b = -1;
    int spare_c = 0;
    int spare_d = 0;
    std::string name = "NO MATCH";
    std::map<std::string, int> spare_counts;
    bool spare_flag = false;
    std::string child_name = "NO CHILD";
};

// A case scored by its own state; when chosen it hands out one of its children.
struct CompositeCase : Case {
    std::vector<Case> children;
};

} // namespace vorn
