/*
 * Every writer takes the mutex, while frame_ is atomic so print can stamp lines from other threads
 * without holding it during start_frame.
 */
#include "Screen.h"

namespace sim::detail {

void Screen::start_frame(int frame) {
    frame_ = frame;
    std::lock_guard<std::mutex> lock(mutex_);
    draws_.clear();
}

void Screen::print(std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({frame_, std::move(text)});
}

void Screen::send(std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    texts_.push_back(std::move(text));
}

void Screen::draw(DrawCall call) {
    std::lock_guard<std::mutex> lock(mutex_);
    draws_.push_back(std::move(call));
}

void Screen::report_failure(std::string what) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back(std::move(what));
}

// The copy is made under the lock, so it stays valid while other threads append; a first index at
// or past the end gives an empty list.
std::vector<ScreenLine> Screen::lines_from(std::size_t first) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (first >= lines_.size()) {
        return {};
    }
    return {lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end()};
}

} // namespace sim::detail
