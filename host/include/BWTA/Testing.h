#pragma once
#include <functional>

namespace BWTA {
namespace testing {

// Runs in analyze() after the results are ready and before they are published, on the
// analysing thread. Lets tests hold an analysis unfinished. An empty function removes it.
void set_before_publish_hook(std::function<void()> hook);

} // namespace testing
} // namespace BWTA
