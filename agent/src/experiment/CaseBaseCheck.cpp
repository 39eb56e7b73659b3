#include "experiment/CaseBaseCheck.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include <sys/stat.h>

#include "casebase/Database.h"

namespace vorn {

namespace {

using FileIdentity = std::tuple<dev_t, ino_t, off_t, long long, long long>;

FileIdentity identity_of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, static_cast<long long>(status.st_mtim.tv_sec),
            static_cast<long long>(status.st_mtim.tv_nsec)};
}

// Reads the case base as the planner will, through the reader's window: the whole text is
// never held beside the cases.
std::string read_problem(const std::string& path) {
    try {
        Database::from_file(path);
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
