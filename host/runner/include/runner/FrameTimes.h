#pragma once
// A plug-in's time as tournaments account it: every callback is timed, a frame's time is the sum
// of its callbacks, and a plug-in loses when too many frames go over a limit (by default 320
// frames over 55 ms, 10 over 1 s, or 1 over 10 s). Frames before the tenth and the times of
// onStart and onEnd are reported but never judged.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace runner {

struct TimeLimit {
    double milliseconds; // a frame longer than this is over the limit
    int frames;          // this many frames over it lose the game
};

// Ordered from the shortest limit to the longest, as the time line lists them.
using TimeLimits = std::array<TimeLimit, 3>;
inline constexpr TimeLimits tournament_time_limits{{{55, 320}, {1000, 10}, {10000, 1}}};
inline constexpr int first_judged_frame = 10;

struct TimeSummary {
    int frames = 0;                             // frames in which the plug-in was called
    double p50 = 0, p99 = 0, p999 = 0, max = 0; // frame times in ms
    std::array<int, 3> over{};                  // judged frames over each limit
    double on_start = 0, on_end = 0;            // ms
    // Every frame in which the plug-in was called, with its time in ms, in frame order.
    std::vector<std::pair<int, double>> frame_times;
};

class FrameTimes {
public:
    explicit FrameTimes(TimeLimits limits = tournament_time_limits);

    // A callback of the frame (not onStart or onEnd) took this long.
    void add(int frame, double milliseconds);
    void add_start(double milliseconds) { on_start_ += milliseconds; }
    void add_end(double milliseconds) { on_end_ += milliseconds; }

    // Called once a frame's callbacks are done; counts the frame against the limits. True when
    // this frame puts the plug-in over a limit for the first time.
    bool judge(int frame);
    // Why the plug-in is over the limits ("320 frames over 55 ms"); empty while it is within.
    const std::string& verdict() const { return verdict_; }

    TimeSummary summary() const;
    const TimeLimits& limits() const { return limits_; }

private:
    TimeLimits limits_;
    std::vector<double> frame_ms_; // by frame
    std::vector<char> called_;     // by frame: the plug-in had a callback in it
    std::array<int, 3> over_{};
    double on_start_ = 0, on_end_ = 0;
    std::string verdict_;
};

// A time in milliseconds as the time line writes it: "0.029".
std::string milliseconds_text(double value);

// "55 ms", "1 s", "10 s", "2.5 ms".
std::string limit_text(double milliseconds);

// "LABEL: time ms p50=... p99=... p99.9=... max=... over55ms=0 over1s=0 over10s=0 onStart=...
// onEnd=...", the counts named after the limits; LABEL is "game N" or "replay N".
std::string time_line(const std::string& label, const TimeSummary& summary, const TimeLimits& limits);

} // namespace runner
