#pragma once

namespace vorn {

// Wall-clock milliseconds from a steady clock: the unit of the runner's selection timings.
double selection_clock_ms();

} // namespace vorn
