#include "TemporaryFile.h"

#include <atomic>
#include <mutex>

#include <fcntl.h>

#include "Descriptor.h"
#include "fileio/ReplaceFile.h"

namespace fileio {

namespace {

// The writes that tests make fail: a path prefix and the error they fail with.
struct InjectedFailure {
    std::mutex mutex;
    std::string prefix;
    int error_number = 0;
};

InjectedFailure& injected_failure() {
    static InjectedFailure failure;
    return failure;
}

// Tries this many names before it gives up on finding a free one.
constexpr int temporary_name_attempts = 1 << 16;

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

void fail_writes_for_tests(const std::string& path_prefix, int error_number) {
    InjectedFailure& failure = injected_failure();
    std::lock_guard<std::mutex> lock(failure.mutex);
    failure.prefix = path_prefix;
    failure.error_number = error_number;
}

namespace detail {

int injected_error(const std::string& path) {
    InjectedFailure& failure = injected_failure();
    std::lock_guard<std::mutex> lock(failure.mutex);
    if (failure.prefix.empty() || path.compare(0, failure.prefix.size(), failure.prefix) != 0) {
        return 0;
    }
    return failure.error_number;
}

std::string temporary_name(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

int open_temporary(const std::string& path, std::string& temporary, std::string& failure) {
    temporary = temporary_name(path);
    if (const int error = injected_error(temporary)) {
        failure = "cannot write " + temporary + ": " + reason(error);
        return -1;
    }
    // Process ids are used again: a process killed in the middle of a write may have had this
    // one's id and left a file under a name this process gives; the next name is tried then.
    for (int attempt = 1;; ++attempt) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST || attempt == temporary_name_attempts) {
            failure = "cannot open " + temporary + ": " + reason(errno);
            return -1;
        }
        temporary = temporary_name(path);
    }
}

int sync_and_close(int fd) {
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

void sync_folder_of(const std::string& path) {
    // Best effort: some file systems refuse to sync a folder, and the data itself is synced.
    const Descriptor folder(::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) {
        ::fsync(folder.get());
    }
}

std::string write_temporary(const std::string& path, std::string_view content, std::string& temporary) {
    std::string failure;
    const int fd = open_temporary(path, temporary, failure);
    if (fd < 0) {
        return failure;
    }
    int error = write_all(fd, content.data(), content.size());
    const int closing = sync_and_close(fd);
    if (error == 0) {
        error = closing;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return "cannot write " + temporary + ": " + reason(error);
    }
    return "";
}

} // namespace detail

} // namespace fileio
