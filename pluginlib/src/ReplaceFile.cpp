#include "pluginlib/ReplaceFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace vorn {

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

// The error a test asked writes to this path to fail with, or 0.
int injected_error(const std::string& path) {
    InjectedFailure& failure = injected_failure();
    std::lock_guard<std::mutex> lock(failure.mutex);
    if (failure.prefix.empty() || path.compare(0, failure.prefix.size(), failure.prefix) != 0) {
        return 0;
    }
    return failure.error_number;
}

std::string reason(int error_number) {
    return std::strerror(error_number);
}

std::string unique_temporary_name(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Tries this many names before it gives up on finding a free one.
constexpr int temporary_name_attempts = 1 << 16;

// Makes a new temporary file beside path, first under the name temporary holds, and leaves
// temporary at the name it got. A name may be taken already: a process killed in the middle of
// a write leaves its temporary file, and process ids are used again, so that file may bear a
// name this process gives; the next name is tried then. Returns the descriptor, or -1 with
// errno set.
int open_temporary(const std::string& path, std::string& temporary) {
    for (int attempt = 1;; ++attempt) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST || attempt == temporary_name_attempts) {
            return fd;
        }
        temporary = unique_temporary_name(path);
    }
}

// Writes content to a new temporary file beside path, syncs it to the disk and sets temporary
// to its name. Returns "" or why not; a file it made is removed again on failure.
std::string write_temporary(const std::string& path, const std::string& content, std::string& temporary) {
    temporary = unique_temporary_name(path);
    if (const int error = injected_error(temporary)) {
        return "cannot write " + temporary + ": " + reason(error);
    }
    const int fd = open_temporary(path, temporary);
    if (fd < 0) {
        return "cannot open " + temporary + ": " + reason(errno);
    }
    std::size_t written = 0;
    int error = 0;
    while (written < content.size() && error == 0) {
        const ssize_t done = ::write(fd, content.data() + written, content.size() - written);
        if (done < 0 && errno != EINTR) {
            error = errno;
        } else if (done > 0) {
            written += static_cast<std::size_t>(done);
        }
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return "cannot write " + temporary + ": " + reason(error);
    }
    return "";
}

} // namespace

std::string replace_file(const std::string& path, const std::string& content) {
    std::string temporary;
    const std::string failure = write_temporary(path, content, temporary);
    if (!failure.empty()) {
        return failure;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return "cannot rename " + temporary + " to " + path + ": " + reason(error);
    }
    return "";
}

std::string copy_file_over(const std::string& source, const std::string& target) {
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return "cannot open " + source + ": " + reason(errno);
    }
    std::string content;
    char buffer[1 << 14];
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
        }
        if (got <= 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (error != 0) {
        return "cannot read " + source + ": " + reason(error);
    }
    return replace_file(target, content);
}

std::string check_writable(const std::string& path) {
    std::string temporary;
    const std::string failure = write_temporary(path, "write check\n", temporary);
    if (!failure.empty()) {
        return failure;
    }
    ::unlink(temporary.c_str());
    return "";
}

void fail_writes_for_tests(const std::string& path_prefix, int error_number) {
    InjectedFailure& failure = injected_failure();
    std::lock_guard<std::mutex> lock(failure.mutex);
    failure.prefix = path_prefix;
    failure.error_number = error_number;
}

} // namespace vorn
