#pragma once
// The background work a plug-in began in a game (BWAPI::Game::beginBackgroundWork) and the
// host's wait for its end. Each token shares the tracker, so a token dropped after its game is
// gone still finds it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include <BWAPI/Game.h>

namespace sim::detail {

class BackgroundWorkTracker : public std::enable_shared_from_this<BackgroundWorkTracker> {
public:
    // A token for work that runs until its last copy is dropped.
    BWAPI::Game::BackgroundWork begin();
    // Waits until no work is running, at most `limit`. False when the limit ran out; the work
    // running then is not waited for again, even when it ends later.
    bool wait(std::chrono::milliseconds limit);

private:
    class Token;
    void end(std::uint64_t generation);

    std::mutex mutex_;
    std::condition_variable all_ended_;
    // A wait that ran out starts a new generation: only work of the current one is waited for.
    std::uint64_t generation_ = 0;
    int running_ = 0; // work of the current generation not yet ended
};

} // namespace sim::detail
