/*
 * Gives the runner's selection timings a steady clock reading in fractional milliseconds.
 */
#include "experiment/SelectionClock.h"

#include <chrono>

namespace vorn {

double selection_clock_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace vorn
