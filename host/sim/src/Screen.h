#pragma once
// What the plug-in shows and says: printf lines (stamped with the frame), sent texts, the
// current frame's draw calls and the failures it reports. Safe to write from any thread; the
// game thread reads the lists whole.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <sim/SimGame.h>

namespace sim::detail {

class Screen {
public:
    // A new frame: its draw calls start empty, and lines printed from now on carry its number.
    void start_frame(int frame);

    void print(std::string text);
    void send(std::string text);
    void draw(DrawCall call);
    void report_failure(std::string what);

    const std::vector<ScreenLine>& lines() const { return lines_; }
    // A copy of the lines from index `first` on, safe while another thread prints.
    std::vector<ScreenLine> lines_from(std::size_t first) const;
    const std::vector<std::string>& texts() const { return texts_; }
    const std::vector<std::string>& failures() const { return failures_; }
    const std::vector<DrawCall>& draws() const { return draws_; }

private:
    std::atomic<int> frame_{0}; // for printf from other threads
    mutable std::mutex mutex_;
    std::vector<ScreenLine> lines_;
    std::vector<std::string> texts_;
    std::vector<DrawCall> draws_;
    std::vector<std::string> failures_;
};

} // namespace sim::detail
