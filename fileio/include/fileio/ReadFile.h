#pragma once
// Reading files that come from outside: settings, configuration, maps, replays, archives. Only
// regular files are read, opened without blocking (a pipe that nobody writes would otherwise
// hold the reader for ever, a device would never end), and never more than a bound the caller
// names, so a damaged or hostile file costs a refusal, not the process's memory or its life.
#include <cstddef>
#include <exception>
#include <string>
#include <utility>

namespace fileio {

enum class ReadStatus {
    ok,
    missing, // nothing at the path: for many files a normal case (no settings, a new series)
    refused, // something is there but cannot be read as asked; reason says why
};

struct ReadResult {
    ReadStatus status = ReadStatus::ok;
    std::string text;   // the file's bytes, when ok
    std::string reason; // else a phrase to follow the file's name: "is not a regular file"

    bool ok() const { return status == ReadStatus::ok; }
    bool missing() const { return status == ReadStatus::missing; }
};

// The whole regular file at path, of at most max_bytes.
ReadResult read_regular_file(const std::string& path, std::size_t max_bytes);

// A regular file opened for reading in pieces, for files too large to hold whole. Its size was
// measured when it was opened and is within the bound; reads stop there, so a file that grows
// while it is read is read as it was.
class RegularFile {
public:
    // Opens path; when that fails, is_open() is false and status() and reason() say why.
    RegularFile(const std::string& path, std::size_t max_bytes);
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool is_open() const { return fd_ >= 0; }
    ReadStatus status() const { return status_; }
    const std::string& reason() const { return reason_; }
    const std::string& path() const { return path_; }
    std::size_t size() const { return size_; }

    // Reads up to `wanted` bytes into buffer; returns how many, 0 at the end (or where a file cut
    // short since it was opened ends). Throws ReadError when the system refuses the read.
    std::size_t read(char* buffer, std::size_t wanted);

private:
    void close();

    std::string path_;
    int fd_ = -1;
    std::size_t size_ = 0;
    std::size_t read_ = 0;
    ReadStatus status_ = ReadStatus::ok;
    std::string reason_;
};

// A read that failed after the file was opened.
class ReadError : public std::exception {
public:
    ReadError(const std::string& path, std::string reason)
        : message_(path + " " + reason), reason_(std::move(reason)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    // The phrase without the file's name: "cannot be read: Input/output error".
    const std::string& reason() const { return reason_; }

private:
    std::string message_;
    std::string reason_;
};

} // namespace fileio
