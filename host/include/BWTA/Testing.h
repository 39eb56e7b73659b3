#pragma once
#include <functional>

namespace BWTA {
namespace testing {

// Runs in analyze() after the results are ready and before they are published, on the
// analysing thread. Lets tests hold an analysis unfinished. An empty function removes it.
//
// A host that cannot reach a plug-in's copy of this function steers the analysis through the
// environment instead, read by readMap():
//   OMBRAFEL_TERRAIN_DELAY_MS=<n>  every analysis waits n milliseconds before publishing
//   OMBRAFEL_TERRAIN_EMPTY=1       the analysis publishes no regions, chokepoints or bases
void set_before_publish_hook(std::function<void()> hook);

} // namespace testing
} // namespace BWTA
