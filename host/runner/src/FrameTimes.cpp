/*
 * Collects the plug-in's time per frame, judges each frame against the time limits, and sums it
 * up. add() sums the milliseconds of all callbacks on a frame and marks the frame as called.
 * judge() counts frames over each limit, and sets the verdict when the first limit reaches its
 * count. summary() takes percentiles over called frames only. limit_text and time_line format
 * these for the result lines.
 */
#include <runner/FrameTimes.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace runner {

namespace {

// The nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0;
    }
    // The tolerance keeps a product such as 0.999 * 1000 from rounding up past its rank.
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size()) - 1e-9));
    // With 3 values and fraction 0.5, the rank is ceil(1.5) = 2, giving sorted[1]; a fraction that
    // gives rank 0 is clamped up to the first value.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

std::string milliseconds_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

FrameTimes::FrameTimes(TimeLimits limits) : limits_(limits) {}

void FrameTimes::add(int frame, double milliseconds) {
    // Negative frames are ignored.
    if (frame < 0) {
        return;
    }
    auto index = static_cast<std::size_t>(frame);
    if (index >= frame_ms_.size()) {
        // Frames skipped over are filled with zero time and called_ 0, so summary() leaves them
        // out.
        frame_ms_.resize(index + 1, 0);
        called_.resize(index + 1, 0);
    }
    frame_ms_[index] += milliseconds;
    called_[index] = 1;
}

bool FrameTimes::judge(int frame) {
    // Frames before first_judged_frame, or past any frame added, are not judged and count over no
    // limit.
    if (frame < first_judged_frame || static_cast<std::size_t>(frame) >= frame_ms_.size()) {
        return false;
    }
    double time = frame_ms_[static_cast<std::size_t>(frame)];
    bool lost_now = false;
    for (std::size_t i = 0; i < limits_.size(); ++i) {
        if (time <= limits_[i].milliseconds) {
            continue;
        }
        ++over_[i];
        // Only the first limit to reach its count sets the verdict and returns true, so the caller
        // acts once; later frames still add to over_. E.g. a 10000 ms limit of 1 frame and a 12000
        // ms frame give "1 frame over 10 s".
        if (verdict_.empty() && over_[i] >= limits_[i].frames) {
            verdict_ = std::to_string(over_[i]) + (over_[i] == 1 ? " frame" : " frames") + " over " +
                       limit_text(limits_[i].milliseconds);
            lost_now = true;
        }
    }
    return lost_now;
}

TimeSummary FrameTimes::summary() const {
    TimeSummary summary;
    std::vector<double> times;
    for (std::size_t i = 0; i < frame_ms_.size(); ++i) {
        if (called_[i]) {
            times.push_back(frame_ms_[i]);
            summary.frame_times.emplace_back(static_cast<int>(i), frame_ms_[i]);
        }
    }
    std::sort(times.begin(), times.end());
    summary.frames = static_cast<int>(times.size());
    summary.p50 = percentile(times, 0.5);
    summary.p99 = percentile(times, 0.99);
    summary.p999 = percentile(times, 0.999);
    summary.max = times.empty() ? 0 : times.back();
    summary.over = over_;
    summary.on_start = on_start_;
    summary.on_end = on_end_;
    return summary;
}

std::string limit_text(double milliseconds) {
    char text[32];
    // 10000 gives "10 s", 1500 gives "1500 ms" and 55 gives "55 ms".
    if (milliseconds >= 1000 && std::fmod(milliseconds, 1000) == 0) {
        std::snprintf(text, sizeof text, "%g s", milliseconds / 1000);
    } else {
        std::snprintf(text, sizeof text, "%g ms", milliseconds);
    }
    return text;
}

std::string time_line(const std::string& label, const TimeSummary& summary, const TimeLimits& limits) {
    std::string line = label + ": time ms p50=" + milliseconds_text(summary.p50) +
                       " p99=" + milliseconds_text(summary.p99) +
                       " p99.9=" + milliseconds_text(summary.p999) + " max=" + milliseconds_text(summary.max);
    for (std::size_t i = 0; i < limits.size(); ++i) {
        std::string name = limit_text(limits[i].milliseconds);
        // Blanks are dropped, so "10 s" becomes the key "over10s"; summary.over[i] pairs with
        // limits[i], so the summary must come from a FrameTimes built with these limits.
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        line += " over" + name + "=" + std::to_string(summary.over[i]);
    }
    return line + " onStart=" + milliseconds_text(summary.on_start) +
           " onEnd=" + milliseconds_text(summary.on_end);
}

} // namespace runner
