#pragma once
// Where and what the runner reports. Always: result lines, time lines, the line that ends a
// series, its own warnings and errors. Unless quiet: progress lines and where a game's files
// went. The plug-ins' screen messages go to a screen log per game, or to the console on request.
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include <runner/FrameTimes.h>

namespace runner {

// What is being played: the N-th game or the N-th replay of the run, each numbered from 1. It
// starts the lines about it ("game 3: ...", "replay 2: ...") and names its screen files
// ("game-3.log", "replay-2-frame-F.png"), so that a replay's files never replace a game's.
struct PlayName {
    bool replay = false;
    int number = 0;

    std::string label() const { return (replay ? "replay " : "game ") + std::to_string(number); }
    std::string file_stem() const { return (replay ? "replay-" : "game-") + std::to_string(number); }
};

// The frames at which a picture of the game screen is taken.
struct ScreenshotFrames {
    std::set<int> frames;
    int interval = 0; // every this many frames (frame 0 included); 0: none

    bool wanted(int frame) const {
        return frames.count(frame) > 0 || (interval > 0 && frame % interval == 0);
    }
    bool any() const { return !frames.empty() || interval > 0; }
};

struct ReportOptions {
    bool quiet = false;
    // The plug-ins' printf lines on the console ("[FRAME] text") instead of a screen log.
    bool screen_on_console = false;
    // The screen logs ("game-N.log", "replay-N.log") and screenshots ("game-N-frame-F.png",
    // "replay-N-frame-F.png"); when empty, screen lines not on the console are dropped and no
    // pictures are taken.
    std::filesystem::path screen_folder;
    ScreenshotFrames screenshots;
    // The limits that the time line counts frames against (and the time rule judges by).
    TimeLimits time_limits = tournament_time_limits;
};

struct Console {
    Console(std::ostream& out, std::ostream& err, ReportOptions options = {})
        : out(out), err(err), options(std::move(options)) {}

    std::ostream& out;
    std::ostream& err;
    ReportOptions options;
    PlayName playing;             // for progress lines and file names
    int progress_interval = 5000; // frames between progress lines

    bool quiet() const { return options.quiet; }
    void error(const std::string& message) const { err << "gamehost: " << message << std::endl; }
    void warning(const std::string& message) const { err << "gamehost: warning: " << message << std::endl; }
};

} // namespace runner
