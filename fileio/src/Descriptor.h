#pragma once
// What the library's sources share: a file descriptor closed with its owner, and the system's
// reason for the last failure.
#include <cerrno>
#include <cstring>
#include <string>

#include <unistd.h>

namespace fileio::detail {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Gives the descriptor up without closing it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_;
};

inline std::string reason(int error_number) {
    return std::strerror(error_number);
}

// Writes every byte, going on after interruptions. Returns 0 or the system's error number.
int write_all(int fd, const char* data, std::size_t size);

// Reads up to size bytes, going on after interruptions; returns the count, or -1 with errno set.
long read_some(int fd, char* data, std::size_t size);

} // namespace fileio::detail
