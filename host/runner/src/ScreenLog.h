#pragma once
// The plug-ins' screen messages (Game::printf) of one game, "[FRAME] text" a line: on the
// console when asked, else in the game's screen log, a file opened at the first line. Also the
// progress line every so many frames.
#include <filesystem>
#include <fstream>

#include <runner/Console.h>
#include <sim/SimGame.h>

namespace runner {

class ScreenLog {
public:
    ScreenLog(const sim::SimGame& game, Console& console);

    // Writes the lines printed so far, then the progress line if one is due.
    void after_frame();
    // Writes the lines printed so far. The plug-in's terrain thread may print at any time, so
    // the lines are copied under the game's lock.
    void flush();
    // Closes the log and says where it went.
    void close();

private:
    std::ostream* destination();

    const sim::SimGame& game_;
    Console& console_;
    std::size_t printed_ = 0;
    std::filesystem::path path_;
    std::ofstream file_;
    bool file_failed_ = false;
};

} // namespace runner
