#include "experiment/TestRunner.h"

#include <stdexcept>

#include "casebase/Case.h"
#include "experiment/SelectionClock.h"

namespace vorn {

// Closes the open selection and records its time, case name and score in the current game;
// cancel_selection closes it without a record.
void TestRunner::end_selection(const Case& chosen, float score) {
    if (!selecting) {
        throw std::runtime_error("Not currently selecting a case");
    }
    selecting = false;
    SelectionData selection;
    // Milliseconds on the same clock as selection_start.
    selection.elapsed = selection_clock_ms() - selection_start;
    selection.case_name = chosen.name;
    selection.score = score;
    current.selections.push_back(selection);
}

void TestRunner::cancel_selection() {
    selecting = false;
}

} // namespace vorn
