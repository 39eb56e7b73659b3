/*
 * Opens a path only when it is a regular file no larger than max_bytes, and otherwise records a
 * ReadStatus and a reason. RegularFile then owns the descriptor, and read hands out at most the
 * size seen at open. read_regular_file fills a string of that size, stops early at end of file,
 * and turns a ReadError into a refused result. The detail helpers retry system calls that a signal
 * interrupted.
 */
#include "fileio/ReadFile.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

#include "Descriptor.h"

namespace fileio {

using detail::Descriptor;

namespace detail {

// Loops because write may store fewer bytes than asked. Returns 0 once all size bytes are written,
// else the errno of the first failing call.
int write_all(int fd, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t done = ::write(fd, data + written, size - written);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0) {
            return errno;
        }
        written += static_cast<std::size_t>(done);
    }
    return 0;
}

// Returns the byte count, 0 at end of file, or -1 with errno set; only EINTR is retried.
long read_some(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, data, size);
        if (got >= 0 || errno != EINTR) {
            return static_cast<long>(got);
        }
    }
}

} // namespace detail

namespace {

std::string too_large(std::size_t size, std::size_t max_bytes) {
    return "holds " + std::to_string(size) + " bytes, more than the " + std::to_string(max_bytes) +
           " allowed";
}

} // namespace

RegularFile::RegularFile(const std::string& path, std::size_t max_bytes) : path_(path) {
    // Without O_NONBLOCK, opening a pipe that nobody writes would wait for ever. A regular
    // file reads the same with it.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        const int error = errno;
        // Only ENOENT is reported as missing; every other open error counts as refused.
        status_ = error == ENOENT ? ReadStatus::missing : ReadStatus::refused;
        reason_ = error == ENOENT ? "does not exist" : "cannot be opened: " + detail::reason(error);
        return;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        status_ = ReadStatus::refused;
        reason_ = "cannot be read: " + detail::reason(errno);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        status_ = ReadStatus::refused;
        reason_ = S_ISDIR(status.st_mode) ? "is a folder, not a regular file" : "is not a regular file";
        return;
    }
    // size_ is the size at open, and read never hands out more than it, so a file that grows
    // afterwards is cut at that size.
    size_ = static_cast<std::size_t>(status.st_size);
    if (size_ > max_bytes) {
        status_ = ReadStatus::refused;
        reason_ = too_large(size_, max_bytes);
        return;
    }
    // Only here does the object keep the descriptor; every early return above leaves it with the
    // local Descriptor.
    fd_ = file.release();
}

RegularFile::~RegularFile() {
    close();
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), size_(other.size_), read_(other.read_),
      status_(other.status_), reason_(std::move(other.reason_)) {
    // The moved-from object gives up the descriptor so that its destructor does not close it.
    other.fd_ = -1;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        size_ = other.size_;
        read_ = other.read_;
        status_ = other.status_;
        reason_ = std::move(other.reason_);
        other.fd_ = -1;
    }
    return *this;
}

void RegularFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::size_t RegularFile::read(char* buffer, std::size_t wanted) {
    if (fd_ < 0) {
        return 0;
    }
    // Caps the request at what is left of size_: with size 10 and 7 already read it asks for at
    // most 3, and for 0 once all is read.
    wanted = std::min(wanted, size_ - read_);
    if (wanted == 0) {
        return 0;
    }
    const long got = detail::read_some(fd_, buffer, wanted);
    if (got < 0) {
        throw ReadError(path_, "cannot be read: " + detail::reason(errno));
    }
    read_ += static_cast<std::size_t>(got);
    return static_cast<std::size_t>(got);
}

ReadResult read_regular_file(const std::string& path, std::size_t max_bytes) {
    RegularFile file(path, max_bytes);
    ReadResult result;
    if (!file.is_open()) {
        result.status = file.status();
        result.reason = file.reason();
        return result;
    }
    // If the file shrank after open, the loop ends at the 0 that end of file gives, and the resize
    // below drops the unfilled tail.
    std::string text(file.size(), '\0');
    std::size_t filled = 0;
    try {
        while (filled < text.size()) {
            const std::size_t got = file.read(&text[filled], text.size() - filled);
            if (got == 0) {
                break;
            }
            filled += got;
        }
    } catch (const ReadError& e) {
        result.status = ReadStatus::refused;
        result.reason = e.reason();
        return result;
    }
    text.resize(filled);
    result.text = std::move(text);
    return result;
}

} // namespace fileio
