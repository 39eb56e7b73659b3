#pragma once
#include <string>
#include <vector>

#include "casebase/Case.h"
#include "casebase/Gamestate.h"
#include "casebase/PlanItem.h"
#include "retrieval/CaseBase.h"

namespace vorn {

class TestRunner;

// Makes plans by case-based reasoning: captures the current game state, selects the most
// similar case of the case base, adds a Scout item early in the game and logs the selection.
class PlanGenerator {
public:
    // Reads the case base (see CaseBase::load); runner is not owned and times every selection.
    PlanGenerator(const std::string& case_base_file, TestRunner* runner);
    // Plans with a case base read before.
    PlanGenerator(CaseBase cases, TestRunner* runner);
    virtual ~PlanGenerator() = default;
    PlanGenerator(const PlanGenerator&) = delete;
    PlanGenerator& operator=(const PlanGenerator&) = delete;

    // The chosen case's plan. Throws what the selection throws ("No matches found!" for an
    // empty case base); the runner's selection is closed before the error goes on.
    virtual std::vector<PlanItem> generate();
    virtual bool check_plan(Gamestate state, std::vector<PlanItem> plan) { return true; }

    void log_case(const Case& chosen, const Gamestate& current) const;
    void log_gamestate(const Gamestate& state) const;

    // Before this frame a plan gets a Scout item unless it already ends with one.
    static constexpr int scout_deadline_frame = 200;
    // Inserts the Scout item as the fifth item, or appends it to a shorter plan.
    static void add_scout(std::vector<PlanItem>& plan);

private:
    // Captures the current state into current and selects a case for it.
    Case select(Gamestate& current, float& score);

    CaseBase cases;
    TestRunner* runner;
};

} // namespace vorn
