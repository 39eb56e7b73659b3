/*
 * Removes temporaries that a writer left behind: regular files named "NAME.tmp-PID-N" whose NAME
 * matches a pattern and whose process no longer runs. A folder that cannot be listed yields an
 * empty list, listing stops at the first error, and the paths actually removed are returned.
 */
#include "fileio/Temporaries.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>

#include <fnmatch.h>

#include "fileio/Process.h"

namespace fileio {

namespace {

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

struct TemporaryName {
    std::string target; // the NAME of "NAME.tmp-PID-N"
    pid_t writer = 0;
};

// "NAME.tmp-PID-N" taken apart; none for any other name.
std::optional<TemporaryName> parse_temporary_name(const std::string& name) {
    // rfind takes the last marker, so "a.tmp-1-2.tmp-3-4" gives target "a.tmp-1-2" and writer 3; a
    // name that starts with the marker has no target and is refused.
    const std::size_t marker = name.rfind(".tmp-");
    if (marker == std::string::npos || marker == 0) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(name).substr(marker + 5);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !all_digits(rest.substr(0, dash)) ||
        !all_digits(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    long long pid = 0;
    const auto [end, failure] = std::from_chars(rest.data(), rest.data() + dash, pid);
    // A long digit run overflows from_chars and is refused here, as are ids beyond pid_t's range.
    if (failure != std::errc() || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return std::nullopt;
    }
    return TemporaryName{name.substr(0, marker), static_cast<pid_t>(pid)};
}

bool matches_any(const std::string& name, const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
        // FNM_PERIOD keeps wildcards from matching a leading dot, so "*" does not match hidden
        // names.
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> remove_stale_temporaries(const std::string& folder,
                                                  const std::vector<std::string>& name_patterns) {
    std::vector<std::string> removed;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::optional<TemporaryName> temporary =
            parse_temporary_name(entry->path().filename().string());
        std::error_code ignored;
        // is_regular_file follows links, so is_symlink is checked as well to skip a link to a
        // regular file. A process of another user counts as running, so its file stays.
        if (!temporary || !matches_any(temporary->target, name_patterns) ||
            !entry->is_regular_file(ignored) || entry->is_symlink(ignored) ||
            process_is_running(temporary->writer)) {
            continue;
        }
        if (std::filesystem::remove(entry->path(), ignored)) {
            removed.push_back(entry->path().string());
        }
    }
    return removed;
}

} // namespace fileio
