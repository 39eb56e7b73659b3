/*
 * Replaces a file's content by writing a temporary file beside it and renaming it over the target,
 * so a reader sees the old or the new content and never a half-written one. FileReplacement does
 * the same for content written in parts. check_writable tests whether a file can be made beside
 * path by making one and removing it again.
 */
#include "fileio/ReplaceFile.h"

#include <cstdio>

#include "Descriptor.h"
#include "TemporaryFile.h"
#include "fileio/ReadFile.h"

namespace fileio {

using detail::reason;

namespace {

// Removes the temporary when the rename fails. Returns "" on success, after syncing the folder so
// that the rename lasts.
std::string rename_into_place(const std::string& temporary, const std::string& path) {
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return "cannot rename " + temporary + " to " + path + ": " + reason(error);
    }
    detail::sync_folder_of(path);
    return "";
}

} // namespace

std::string replace_file(const std::string& path, std::string_view content) {
    std::string temporary;
    const std::string failure = detail::write_temporary(path, content, temporary);
    if (!failure.empty()) {
        return failure;
    }
    return rename_into_place(temporary, path);
}

std::string FileReplacement::commit() {
    if (!open()) {
        return failure_.empty() ? "the replacement of " + path_ + " was already committed" : failure_;
    }
    if (!sync_and_close()) {
        return failure_;
    }
    failure_ = rename_into_place(temporary_, path_);
    return failure_;
}

std::string copy_file_over(const std::string& source, const std::string& target, std::size_t max_bytes) {
    const ReadResult read = read_regular_file(source, max_bytes);
    if (!read.ok()) {
        return source + " " + read.reason;
    }
    return replace_file(target, read.text);
}

std::string check_writable(const std::string& path) {
    std::string temporary;
    const std::string failure = detail::write_temporary(path, "write check\n", temporary);
    if (!failure.empty()) {
        return failure;
    }
    ::unlink(temporary.c_str());
    return "";
}

} // namespace fileio
