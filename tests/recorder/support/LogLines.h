/*
 * Turns a log's text into its messages, one per line, with the "INFO(...): " stamp removed, and
 * answers whether any message starts with a given text.
 */
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace recordertest {

// The messages of a log, without their "INFO(<frame>): " stamps.
inline std::vector<std::string> log_messages(const std::string& log) {
    std::vector<std::string> messages;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t stamp_end = line.find("): ");
        // Only a line that begins with "INFO(" and contains "): " loses its stamp; any other line
        // is kept whole. For example, "INFO(12): pool done" gives "pool done".
        messages.push_back(line.rfind("INFO(", 0) == 0 && stamp_end != std::string::npos
                               ? line.substr(stamp_end + 3)
                               : line);
    }
    return messages;
}

inline bool has_message_starting(const std::vector<std::string>& messages, const std::string& start) {
    for (const std::string& m : messages) {
        if (m.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace recordertest
