#include "ScreenLog.h"

#include <system_error>

#include <fileio/AppendFile.h>
#include <fileio/NewFile.h>

namespace runner {

ScreenLog::ScreenLog(const sim::SimGame& game, Console& console) : game_(game), console_(console) {
    if (!console_.options.screen_folder.empty()) {
        path_ = console_.options.screen_folder / (console_.playing.file_stem() + ".log");
    }
}

void ScreenLog::after_frame() {
    flush();
    int frame = game_.getFrameCount();
    if (!console_.quiet() && console_.progress_interval > 0 && frame > 0 &&
        frame % console_.progress_interval == 0) {
        // Flushed, so that a program that shows the output (or waits for the game to be under
        // way) sees it at once.
        console_.out << console_.playing.label() << ": frame " << frame << std::endl;
    }
}

void ScreenLog::flush() {
    std::vector<sim::ScreenLine> lines = game_.printed_lines_from(printed_);
    printed_ += lines.size();
    if (lines.empty()) {
        return;
    }
    std::string text;
    for (const sim::ScreenLine& line : lines) {
        text += '[' + std::to_string(line.frame) + "] " + line.text + '\n';
    }
    if (console_.options.screen_on_console) {
        console_.out << text;
        return;
    }
    write(text);
}

bool ScreenLog::write(const std::string& text) {
    if (failed_ || path_.empty()) {
        return false;
    }
    std::string failure;
    if (made_) {
        failure = fileio::append_to_file(path_.string(), text);
    } else {
        // The game's number is its own in the folder, so the name is free; a file already there
        // (a user's, or a run's that kept no record of its numbers) is never replaced.
        std::error_code ignored;
        std::filesystem::create_directories(path_.parent_path(), ignored);
        const fileio::NewFileResult made = fileio::create_new_file(path_.string(), text);
        made_ = made.status == fileio::NewFileStatus::created;
        failure = made_                                         ? ""
                  : made.status == fileio::NewFileStatus::taken ? path_.string() + " exists"
                                                                : made.reason;
    }
    if (failure.empty()) {
        return true;
    }
    failed_ = true;
    console_.warning(console_.playing.label() + ": screen log: " + failure +
                     "; the screen lines are dropped");
    return false;
}

void ScreenLog::close() {
    flush();
    if (made_ && !failed_ && !console_.quiet()) {
        console_.out << console_.playing.label() << ": screen log " << path_.string() << '\n';
    }
}

void ScreenLog::abandon() {
    if (made_) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        made_ = false;
    }
}

} // namespace runner
