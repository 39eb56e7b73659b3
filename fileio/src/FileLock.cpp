#include "fileio/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "Descriptor.h"

namespace fileio {

using detail::Descriptor;
using detail::reason;

FileLock::FileLock(const std::string& path, const WaitReport& on_wait, const Wait& wait)
    : lock_path_(path + ".lock") {
    // O_NONBLOCK: a pipe put in the lock file's place must not hold the opening for ever.
    Descriptor file(
        ::open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0644));
    if (file.get() < 0) {
        failure_ = "cannot open the lock file " + lock_path_ + ": " + reason(errno);
        return;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        failure_ = "the lock file " + lock_path_ + " is not a regular file";
        return;
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            failure_ = "cannot lock " + lock_path_ + ": " + reason(errno);
            return;
        }
        if (on_wait) {
            on_wait(lock_path_);
        }
        // A signal that the process handles ends the wait: a host asked to stop must not
        // hang here on a lock that another process never lets go.
        if ((wait ? wait(file.get()) : ::flock(file.get(), LOCK_EX)) != 0) {
            interrupted_ = errno == EINTR;
            failure_ = interrupted_ ? "interrupted while waiting for the lock " + lock_path_
                                    : "cannot lock " + lock_path_ + ": " + reason(errno);
            return;
        }
    }
    fd_ = file.release();
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_); // closing lets go of the lock
    }
}

} // namespace fileio
