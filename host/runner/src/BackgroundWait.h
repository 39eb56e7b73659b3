#pragma once
// The host's wait for the work a plug-in runs beside the game (its terrain analysis, see
// BWAPI::Game::beginBackgroundWork): at the end of every callback the host waits until the work
// the plug-in began has ended, so that its result reaches the plug-in at the same point of every
// run of a seed, however fast its thread is. Work that has not ended within the limit is given
// up with a warning (a plug-in that reads a map and never analyses it must not hold the host).
#include <chrono>

#include <runner/Console.h>
#include <sim/SimGame.h>

namespace runner {

class BackgroundWait {
public:
    static constexpr std::chrono::seconds default_limit{60};

    BackgroundWait(sim::SimGame& game, const Console& console,
                   std::chrono::milliseconds limit = default_limit);

    // Waits for the work begun so far; `callback` names the callback that just returned.
    void after_callback(const char* callback);

private:
    sim::SimGame& game_;
    const Console& console_;
    std::chrono::milliseconds limit_;
};

} // namespace runner
