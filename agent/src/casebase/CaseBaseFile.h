#pragma once
#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "pluginlib/ArchiveTokens.h"

namespace vorn {

// Three times the largest case bases made so far (100,000 cases take about 160 MB); a larger
// file is damaged or not a case base.
constexpr std::size_t max_case_base_bytes = std::size_t(512) << 20;

// The tokens of a case base file, read through the reader's window. None when it cannot be
// opened; throws ArchiveError when it is larger than max_case_base_bytes.
std::optional<ArchiveTokens> open_case_base_file(const std::string& path);

// The tokens of a case base file that must be there: throws std::runtime_error "cannot be
// opened" when it cannot be opened, and ArchiveError when it is too large.
ArchiveTokens case_base_tokens(const std::string& path);

// Says on the console that the case base file could not be read ("Could not read from: FILE"),
// and in the log why, when why is given.
void report_unread_case_base(const std::string& path, const char* why);

// Reads a case base as the agent starts with one, whatever its form (`read` makes it of the
// tokens): a file that cannot be opened is reported and leaves `cases` as it was; one that does
// not read as a case base is reported and leaves `cases` empty.
template <class Cases>
void load_case_base(const std::string& path, Cases& cases, Cases (*read)(ArchiveTokens&)) {
    try {
        std::optional<ArchiveTokens> tokens = open_case_base_file(path);
        if (!tokens) {
            report_unread_case_base(path, nullptr);
            return;
        }
        cases = read(*tokens);
    } catch (const std::exception& e) {
        report_unread_case_base(path, e.what());
        cases = Cases();
    }
}

} // namespace vorn
