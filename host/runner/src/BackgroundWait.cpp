/*
 * Waits on the plug-in's background work after each callback. When the SimGame wait does not end
 * within the limit, it warns with the player's label, the callback, the frame and the limit, and
 * the game goes on.
 */
#include "BackgroundWait.h"

#include <string>

namespace runner {

namespace {

// Whole seconds print in seconds and any other limit in milliseconds: 60000 gives "60 s" and 1500
// gives "1500 ms".
std::string duration_text(std::chrono::milliseconds limit) {
    const long long ms = limit.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

} // namespace

BackgroundWait::BackgroundWait(sim::SimGame& game, const Console& console, std::chrono::milliseconds limit)
    : game_(game), console_(console), limit_(limit) {}

void BackgroundWait::after_callback(const char* callback) {
    if (game_.wait_for_background_work(limit_)) {
        return;
    }
    console_.warning(console_.playing.label() +
                     ": the plug-in's background work (its terrain analysis) had not ended " +
                     duration_text(limit_) + " after " + callback + " returned at frame " +
                     std::to_string(game_.getFrameCount()) +
                     "; the game goes on without waiting for it and may not play the same way again");
}

} // namespace runner
