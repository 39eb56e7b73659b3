/*
 * Opens case base files under the size limit and reports those that could not be read, on the
 * console and, with a reason, in the log.
 */
#include "casebase/CaseBaseFile.h"

#include <iostream>
#include <stdexcept>

#include "pluginlib/Log.h"

namespace vorn {

std::optional<ArchiveTokens> open_case_base_file(const std::string& path) {
    return open_archive_file(path, max_case_base_bytes);
}

ArchiveTokens case_base_tokens(const std::string& path) {
    std::optional<ArchiveTokens> tokens = open_case_base_file(path);
    if (!tokens) {
        throw std::runtime_error("cannot be opened");
    }
    return std::move(*tokens);
}

void report_unread_case_base(const std::string& path, const char* why) {
    std::cerr << "Could not read from: " << path << std::endl;
    if (why) {
        // Only a given reason reaches the log; the console line is written every time.
        log_info("ERROR: %s while reading %s", why, path.c_str());
    }
}

} // namespace vorn
