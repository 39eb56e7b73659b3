#pragma once
// A child process that holds an exclusive lock (flock) on a file until it is told to let go or
// the holder is destroyed: another process's lock, for the tests of waiting for one.
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class LockHolder {
public:
    // Returns once the child holds the lock.
    explicit LockHolder(const std::string& lock_path) {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release_, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(release_[1]); // so that the parent's close is the end of the pipe
            const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT, 0644);
            ::flock(fd, LOCK_EX);
            char signal = 'x';
            (void)!::write(ready[1], &signal, 1);
            (void)!::read(release_[0], &signal, 1); // until let_go() or the parent's end
            ::_exit(0);
        }
        ::close(release_[0]);
        char signal;
        (void)!::read(ready[0], &signal, 1);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() {
        let_go();
        ::waitpid(pid_, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    void let_go() {
        if (release_[1] >= 0) {
            ::close(release_[1]);
            release_[1] = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
};

} // namespace testsupport
