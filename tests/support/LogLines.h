#pragma once
// Reading what the plug-ins log: the lines of a text, the messages of a log without their
// stamps, and searches in them.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The messages of a log, without their "INFO(<frame>): " stamps.
inline std::vector<std::string> log_messages(const std::string& log) {
    std::vector<std::string> messages;
    for (const std::string& line : lines_of(log)) {
        const std::size_t stamp_end = line.find("): ");
        messages.push_back(line.rfind("INFO(", 0) == 0 && stamp_end != std::string::npos
                               ? line.substr(stamp_end + 3)
                               : line);
    }
    return messages;
}

// The messages of the agent's log in the work folder.
inline std::vector<std::string> agent_log_messages(const ScopedWorkDir& dir) {
    return log_messages(dir.read("bwapi-data/logs/vorn.log"));
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline bool has_message_starting(const std::vector<std::string>& messages, const std::string& start) {
    return std::any_of(messages.begin(), messages.end(),
                       [&start](const std::string& m) { return m.rfind(start, 0) == 0; });
}

inline int count_lines_with(const std::string& text, const std::string& part) {
    const std::vector<std::string> lines = lines_of(text);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&part](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

} // namespace testsupport
