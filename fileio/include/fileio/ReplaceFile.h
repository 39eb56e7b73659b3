#pragma once
// Files the system rewrites whole: results, bwapi.ini, traces and their index, replays, the
// terrain analysis cache. The new content goes to a temporary file beside the old one, is synced
// to the disk and renamed over it only once every byte reached it, so a failure or a crash never
// leaves a truncated file: the old one stays as it was, and no temporary file is left (but by a
// process killed in the middle; see Temporaries.h).
#include <cstddef>
#include <string>
#include <string_view>

#include "fileio/PendingFile.h"

namespace fileio {

// Replaces path with content. Returns "" on success, else why it failed, naming the file and
// the system's reason.
std::string replace_file(const std::string& path, std::string_view content);

// A replacement written in pieces, for content too large to build in memory first: the
// temporary file is made at construction, each write() appends, and commit() syncs it and
// renames it over path. Destroyed without a commit, it removes the temporary file and leaves
// path as it was.
class FileReplacement : public PendingFile {
public:
    explicit FileReplacement(const std::string& path) : PendingFile(path) {}

    // Syncs and renames. Returns "" on success, else why it failed (the first failure of all).
    std::string commit();
};

// Copies the regular file source, of at most max_bytes, over target as replace_file does.
// Returns "" on success, else why it failed.
std::string copy_file_over(const std::string& source, const std::string& target, std::size_t max_bytes);

// Proves that path could be replaced by doing what replace_file does short of the rename: a few
// bytes go to a temporary file beside it and are synced, then the file is removed. A full disk
// or a read-only or missing folder fail here. Returns "" when the write succeeded, else why not.
std::string check_writable(const std::string& path);

// For tests of full disks and read-only folders: every file this library replaces or makes
// (not appends to) at a path that starts with path_prefix fails with the system error error_number (ENOSPC,
// EROFS, ...) until it is called again with an empty prefix.
void fail_writes_for_tests(const std::string& path_prefix, int error_number);

} // namespace fileio
