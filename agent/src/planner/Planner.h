#pragma once
#include <string>
#include <vector>

#include "casebase/PlanItem.h"
#include "messages/ILayer.h"
#include "planner/PlanGenerator.h"

namespace vorn {

class MessageHub;
class TestRunner;

// The top layer: whenever it holds no plan it makes one and sends it down to the executive;
// a "planFinished" message drops the plan, and the next one is made in the same update.
class Planner : public ILayer {
public:
    // Reads the case base from the file; hub and runner are not owned.
    Planner(const std::string& case_base_file, MessageHub* hub, TestRunner* runner);
    // Plans with a case base read before.
    Planner(CaseBase cases, MessageHub* hub, TestRunner* runner);

    void init() override {}
    // Throws what plan generation throws; the planner then still holds no plan, so the next
    // update tries again.
    void update() override;
    void unit_created(BWAPI::Unit*) override {}

    void handle_messages();

    // The plans made and not finished: at most one.
    const std::vector<std::vector<PlanItem>>& current_plans() const { return plans; }

private:
    MessageHub* hub;
    PlanGenerator generator;
    std::vector<std::vector<PlanItem>> plans;
};

} // namespace vorn
