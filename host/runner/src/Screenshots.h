#pragma once
// Takes the pictures of the game screen that the console's options ask for, each at the end of
// its frame (after the plug-in's onFrame, with what it drew), as "game-N-frame-F.png" in the
// screen folder ("replay-N-frame-F.png" for a replay).
#include <sim/SimGame.h>

#include <runner/Console.h>

namespace runner {

class Screenshots {
public:
    Screenshots(sim::SimGame& game, Console& console);

    // Once per frame, when the frame's callbacks are done.
    void after_frame();

private:
    sim::SimGame& game_;
    Console& console_;
    int last_frame_ = -1;
};

} // namespace runner
