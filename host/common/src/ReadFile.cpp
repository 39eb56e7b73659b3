/*
 * Reads a whole regular file into a string, up to a size limit, and reports each failure as a
 * phrase. A small owner closes the descriptor on every return. The file is checked with fstat on
 * the descriptor already opened, so its type and size describe the file that is then read. The
 * read loop fills a buffer one byte larger than that size, so a file that grew can be caught.
 */
#include "common/ReadFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string system_reason() {
    return std::strerror(errno);
}

} // namespace

std::string read_regular_file(const std::string& path, std::size_t max_bytes, std::string& text) {
    // Without O_NONBLOCK, opening a pipe that nobody writes would wait for ever.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return "cannot be opened: " + system_reason();
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return "cannot be read: " + system_reason();
    }
    if (!S_ISREG(status.st_mode)) {
        return "is not a regular file";
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > max_bytes) {
        return "holds " + std::to_string(size) + " bytes, more than the " + std::to_string(max_bytes) +
               " allowed";
    }
    // One byte more than the size, to see a file that grew while it was read.
    std::string content(size + 1, '\0');
    std::size_t filled = 0;
    // The loop ends at end of file or when the size-plus-one buffer is full; a short read just
    // resumes at filled.
    while (filled < content.size()) {
        const ssize_t got = ::read(file.get(), &content[filled], content.size() - filled);
        // A read interrupted by a signal is tried again rather than reported.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return "cannot be read: " + system_reason();
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    // For example, a 10-byte file that grew fills the spare byte, so filled is 11 > size 10.
    if (filled > size) {
        return "changed while it was read";
    }
    // A file that shrank ends early, and this trims the zero bytes that were never read.
    content.resize(filled);
    text = std::move(content);
    return "";
}

} // namespace common
