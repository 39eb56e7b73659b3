#pragma once
// The shipped default case base as the agent reads it, and the labels of its case names.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <BWAPI/UnitType.h>

#include "casebase/Database.h"

namespace shipped_cases {

inline const std::string case_lib = std::string(PROJECT_SOURCE_DIR_PATH) + "/game/bwapi-data/caseLib/";

// Read once, with the agent's own loader, as the planner reads it.
inline const vorn::Database& database() {
    static const vorn::Database loaded(case_lib + "default.index");
    return loaded;
}

// Every plan of the case base once, as a chosen case hands it out (with its state).
inline std::vector<vorn::Case> all_plans() {
    std::vector<vorn::Case> plans;
    std::set<std::string> seen;
    for (const vorn::CompositeCase& composite : database().composites) {
        for (const vorn::Case& child : composite.children) {
            if (seen.insert(child.name).second) {
                plans.push_back(child);
            }
        }
    }
    return plans;
}

// Case names read PHASE-vs-RACE[-DETAIL]/PLAN.
struct Label {
    std::string phase;
    std::string race;
    std::string situation;
};

inline Label label_of(const std::string& name) {
    Label label;
    label.situation = name.substr(0, name.find('/'));
    std::size_t vs = label.situation.find("-vs-");
    if (vs == std::string::npos) {
        return label;
    }
    label.phase = label.situation.substr(0, vs);
    std::string rest = label.situation.substr(vs + 4);
    label.race = rest.substr(0, rest.find('-'));
    return label;
}

// opening 0, middle 1, late 2; -1 for anything else.
inline int phase_rank(const std::string& phase) {
    static const std::map<std::string, int> ranks = {{"opening", 0}, {"middle", 1}, {"late", 2}};
    auto found = ranks.find(phase);
    return found == ranks.end() ? -1 : found->second;
}

// Every building a type needs, its requirements' requirements included (workers aside).
inline std::set<BWAPI::UnitType> all_requirements(BWAPI::UnitType type) {
    std::set<BWAPI::UnitType> needed;
    std::vector<BWAPI::UnitType> open = {type};
    while (!open.empty()) {
        BWAPI::UnitType next = open.back();
        open.pop_back();
        for (const auto& [required, count] : next.requiredUnits()) {
            if (!required.isWorker() && needed.insert(required).second) {
                open.push_back(required);
            }
        }
    }
    return needed;
}

} // namespace shipped_cases
