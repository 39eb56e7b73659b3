/*
 * Replaces files by writing a uniquely named temporary file beside the target and renaming it over
 * the target. It also sweeps up the temporary files of writers that died. Each temporary name
 * carries the writer's process id and a per-process counter. The sweep reads that id back out of
 * the name and removes the file only when no process with that id answers a null signal.
 */
#include "common/ReplaceFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include <signal.h>
#include <unistd.h>

namespace common {

namespace {

std::string unique_temporary_name(const std::string& path) {
    // The counter is atomic, so threads of one process calling at once draw distinct numbers; the
    // process id keeps names apart across processes.
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool all_digits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The process that wrote a temporary file "NAME.tmp-PID-N"; none for any other name.
std::optional<pid_t> temporary_file_writer(const std::string& name) {
    // rfind takes the last marker, so "a.tmp-1-2.tmp-34-5" gives pid 34; a marker at 0 would leave
    // no NAME.
    const std::size_t marker = name.rfind(".tmp-");
    if (marker == std::string::npos || marker == 0) {
        return std::nullopt;
    }
    const std::string rest = name.substr(marker + 5);
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || !all_digits(rest.substr(0, dash)) ||
        !all_digits(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    long long pid = 0;
    const auto [end, failure] = std::from_chars(rest.data(), rest.data() + dash, pid);
    // from_chars fails on more digits than long long holds; the range check keeps a positive
    // pid_t, so kill never gets 0 or a negative id, which would name process groups.
    if (failure != std::errc() || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

bool process_is_running(pid_t pid) {
    // No signal is sent; EPERM means it runs under another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

std::string replace_file(const std::string& path, const std::string& content) {
    const std::string temporary = unique_temporary_name(path);
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) {
            return std::strerror(errno);
        }
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // close flushes the stream, so fail() afterwards also catches bytes lost while flushing.
        out.close();
        if (out.fail()) {
            std::filesystem::remove(temporary, error);
            return "not every byte could be written";
        }
    }
    // A POSIX rename swaps the file in one step, so readers see either the old or the new content,
    // never a mix.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        return reason;
    }
    return "";
}

std::vector<std::string> remove_stale_temporaries(const std::string& folder) {
    std::vector<std::string> removed;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::optional<pid_t> writer = temporary_file_writer(entry->path().filename().string());
        // Names that are not a writer's temporary, and files whose writer still runs, are left
        // alone.
        if (!writer || process_is_running(*writer) || !entry->is_regular_file(error)) {
            continue;
        }
        std::error_code ignored;
        if (std::filesystem::remove(entry->path(), ignored)) {
            removed.push_back(entry->path().string());
        }
    }
    return removed;
}

} // namespace common
