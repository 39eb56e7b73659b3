#pragma once
// Serialises the read-modify-write of a file between processes: two hosts playing in one game
// folder must not lose each other's games, results or index entries.
#include <functional>
#include <string>

namespace fileio {

// Holds an exclusive lock (flock) on "PATH.lock" beside the file for its lifetime. The lock file
// is made when missing and stays (removing it would let two processes lock two different files).
class FileLock {
public:
    // Called once, with the lock file's name, when another process holds the lock and this one
    // is about to wait for it.
    using WaitReport = std::function<void(const std::string& lock_path)>;
    // Takes the lock on the open lock file, waiting as long as another process holds it; 0, or
    // -1 with errno set (EINTR: a signal ended the wait). Without one, flock(fd, LOCK_EX). A
    // program that stops at a signal gives one that never begins the wait once the signal came.
    using Wait = std::function<int(int fd)>;

    // Waits for the lock. When it cannot be had (the lock file cannot be made, is not a regular
    // file, or the wait was interrupted by a signal) nothing is locked and failure() says why.
    explicit FileLock(const std::string& path, const WaitReport& on_wait = {}, const Wait& wait = {});
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }
    // True when a signal ended the wait (the process was asked to stop, or may try again).
    bool interrupted() const { return interrupted_; }
    const std::string& failure() const { return failure_; }
    const std::string& lock_path() const { return lock_path_; }

private:
    std::string lock_path_;
    int fd_ = -1;
    bool interrupted_ = false;
    std::string failure_;
};

} // namespace fileio
