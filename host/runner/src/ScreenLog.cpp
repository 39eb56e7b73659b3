#include "ScreenLog.h"

#include <system_error>

namespace runner {

ScreenLog::ScreenLog(const sim::SimGame& game, Console& console) : game_(game), console_(console) {
    if (console_.options.screen_folder.empty()) {
        return;
    }
    path_ = console_.options.screen_folder / (console_.playing.file_stem() + ".log");
    // A log of an earlier run under the same name would pass for this one's.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

void ScreenLog::after_frame() {
    flush();
    int frame = game_.getFrameCount();
    if (!console_.quiet() && console_.progress_interval > 0 && frame > 0 &&
        frame % console_.progress_interval == 0) {
        console_.out << console_.playing.label() << ": frame " << frame << '\n';
    }
}

void ScreenLog::flush() {
    std::vector<sim::ScreenLine> lines = game_.printed_lines_from(printed_);
    printed_ += lines.size();
    if (lines.empty()) {
        return;
    }
    std::ostream* out = destination();
    if (!out) {
        return;
    }
    for (const sim::ScreenLine& line : lines) {
        *out << '[' << line.frame << "] " << line.text << '\n';
    }
}

std::ostream* ScreenLog::destination() {
    if (console_.options.screen_on_console) {
        return &console_.out;
    }
    if (file_.is_open()) {
        return &file_;
    }
    if (file_failed_ || path_.empty()) {
        return nullptr;
    }
    std::error_code ignored;
    std::filesystem::create_directories(path_.parent_path(), ignored);
    file_.open(path_, std::ios::binary | std::ios::trunc);
    if (!file_) {
        file_failed_ = true;
        console_.warning(console_.playing.label() + ": screen log " + path_.string() +
                         " cannot be written; the screen lines are dropped");
        return nullptr;
    }
    return &file_;
}

void ScreenLog::close() {
    flush();
    if (!file_.is_open()) {
        return;
    }
    file_.close();
    if (!file_) {
        console_.warning(console_.playing.label() + ": screen log " + path_.string() +
                         " could not be written completely");
    } else if (!console_.quiet()) {
        console_.out << console_.playing.label() << ": screen log " << path_.string() << '\n';
    }
}

} // namespace runner
