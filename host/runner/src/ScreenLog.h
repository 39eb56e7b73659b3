#pragma once
// The plug-ins' screen messages (Game::printf) of one game, "[FRAME] text" a line: on the
// console when asked, else in the game's screen log, a file made at the first line. Also the
// progress line every so many frames.
#include <filesystem>
#include <string>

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
    // Writes the last lines and says where the log went.
    void close();
    // The game was given up: its log, a record of half a game, goes.
    void abandon();

private:
    // Adds the text to the log, making the file with it when it is the first; false when the
    // lines are to be dropped.
    bool write(const std::string& text);

    const sim::SimGame& game_;
    Console& console_;
    std::size_t printed_ = 0;
    std::filesystem::path path_;
    bool made_ = false;
    bool failed_ = false;
};

} // namespace runner
