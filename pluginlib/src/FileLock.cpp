/*
 * Holds an exclusive flock on path plus ".lock" for the object's lifetime, blocking until it is
 * free; when opening or locking fails, the descriptor is left at -1.
 */
#include "pluginlib/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vorn {

FileLock::FileLock(const std::string& path) {
    const std::string lock_path = path + ".lock";
    fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        return;
    }
    int result = 0;
    // A signal that interrupts the wait makes flock fail with EINTR, so it is retried.
    do {
        result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_); // closing lets go of the lock
    }
}

} // namespace vorn
