/*
 * Counts running background work under a mutex. Each token's destructor reports its end, and a
 * wait that times out moves to a new generation so that ends from older tokens are ignored.
 */
#include "BackgroundWork.h"

namespace sim {

namespace detail {

class BackgroundWorkTracker::Token {
public:
    Token(std::shared_ptr<BackgroundWorkTracker> tracker, std::uint64_t generation)
        : tracker_(std::move(tracker)), generation_(generation) {}
    ~Token() { tracker_->end(generation_); }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

private:
    std::shared_ptr<BackgroundWorkTracker> tracker_;
    std::uint64_t generation_;
};

BWAPI::Game::BackgroundWork BackgroundWorkTracker::begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++running_;
    // shared_from_this requires the tracker itself to be owned by a shared_ptr.
    return std::make_shared<Token>(shared_from_this(), generation_);
}

bool BackgroundWorkTracker::wait(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (running_ == 0 || all_ended_.wait_for(lock, limit, [this] { return running_ == 0; })) {
        return true;
    }
    ++generation_;
    running_ = 0;
    return false;
}

void BackgroundWorkTracker::end(std::uint64_t generation) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An end from an abandoned generation, or one that arrives with nothing counted, changes
    // nothing, so the count never goes below zero.
    if (generation != generation_ || running_ == 0) {
        return;
    }
    if (--running_ == 0) {
        all_ended_.notify_all();
    }
}

} // namespace detail

} // namespace sim
