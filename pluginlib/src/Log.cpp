#include "pluginlib/Log.h"

#include <BWAPI/Game.h>

#include <cstdarg>
#include <cstdio>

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

    std::FILE* file = std::fopen(VORN_LOG_FILE, "a+");
    if (!file) {
        return;
    }
    std::fwrite(line, 1, static_cast<size_t>(length), file);
    std::fclose(file);
}

} // namespace vorn
