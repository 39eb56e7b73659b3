#pragma once
// Serialises the read-modify-write of a file between processes: two hosts playing in one game
// folder must not lose each other's results or index entries.
#include <string>

namespace vorn {

// Holds an exclusive lock (flock) on "PATH.lock" beside the file for its lifetime, waiting for
// another holder to let go. The lock file is made when missing and stays (removing it would
// let two processes lock two different files). When it cannot be made (a read-only or missing
// folder) nothing is locked, and the write that follows fails and says why.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace vorn
