#include "pluginlib/Log.h"

#include <BWAPI/Game.h>

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "fileio/AppendFile.h"

// Each deliverable compiles this file with its own log file name.
#ifndef VORN_LOG_FILE
#error "VORN_LOG_FILE must name the deliverable's log file"
#endif

namespace vorn {

namespace {
constexpr size_t buffer_size = 1024;
}

const char* log_file_name() {
    return VORN_LOG_FILE;
}

void log_info(const char* format, ...) {
    char message[buffer_size];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);

    int frame = BWAPI::Broodwar ? BWAPI::Broodwar->getFrameCount() : 0;
    char line[buffer_size];
    int length = std::snprintf(line, sizeof line, "INFO(%d): %s\n", frame, message);
    if (length < 0) {
        return;
    }
    if (static_cast<size_t>(length) >= sizeof line) {
        // Cut lines still end in a line feed.
        line[sizeof line - 2] = '\n';
        length = sizeof line - 1;
    }

    // A line that cannot be written (no logs folder, something else in the log's place) is
    // dropped: the log is for people, and the game goes on without it.
    fileio::append_to_file(VORN_LOG_FILE, std::string_view(line, static_cast<size_t>(length)));
}

} // namespace vorn
