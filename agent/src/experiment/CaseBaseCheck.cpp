#include "experiment/CaseBaseCheck.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include <sys/stat.h>

#include "casebase/Database.h"
#include "pluginlib/ArchiveTokens.h"

namespace vorn {

namespace {

// The same as the agent's reader of case bases allows.
constexpr std::size_t max_case_base_bytes = std::size_t(512) << 20;

using FileIdentity = std::tuple<dev_t, ino_t, off_t, long long, long long>;

FileIdentity identity_of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, static_cast<long long>(status.st_mtim.tv_sec),
            static_cast<long long>(status.st_mtim.tv_nsec)};
}

std::string read_problem(const std::string& path) {
    try {
        std::string text;
        if (!read_archive_file(path, max_case_base_bytes, text)) {
            return "cannot be opened";
        }
        Database::from_text(std::move(text));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

std::string case_base_problem(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, FileIdentity> readable;
    const std::string failed = "Could not read case base " + path + ": ";
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return failed + std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return failed + "it is not a regular file";
    }
    const FileIdentity identity = identity_of(status);
    std::lock_guard<std::mutex> lock(mutex);
    const auto known = readable.find(path);
    if (known != readable.end() && known->second == identity) {
        return "";
    }
    const std::string problem = read_problem(path);
    if (!problem.empty()) {
        return failed + problem;
    }
    readable[path] = identity;
    return "";
}

} // namespace vorn
