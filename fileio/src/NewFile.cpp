#include "fileio/NewFile.h"

#include <cstdio>

#include <fcntl.h>

#include "Descriptor.h"
#include "TemporaryFile.h"

namespace fileio {

using detail::reason;

namespace {

// Gives the temporary file the name path when it is free: 0, or the system's error number
// (EEXIST when the name is taken).
int place_under(const std::string& temporary, const std::string& path) {
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        return 0;
    }
    const int error = errno;
    if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS) {
        return error;
    }
    // A file system without hard links: a rename that refuses to replace does the same.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    return errno;
}

} // namespace

NewFileResult create_new_file(const std::string& path, std::string_view content) {
    return create_new_file(
        content, [&](int) { return path; }, 1);
}

NewFileResult create_new_file(std::string_view content, const std::function<std::string(int)>& name_for,
                              int attempts) {
    NewFileWriter writer(name_for(1));
    writer.write(content);
    return writer.commit(name_for, attempts);
}

NewFileResult NewFileWriter::commit() {
    return commit([this](int) { return path_; }, 1);
}

NewFileResult NewFileWriter::commit(const std::function<std::string(int)>& name_for, int attempts) {
    NewFileResult result;
    if (!open()) {
        result.reason = failure_.empty() ? "the new file " + path_ + " was already committed" : failure_;
        return result;
    }
    if (!sync_and_close()) {
        result.reason = failure_;
        return result;
    }
    result.status = NewFileStatus::taken;
    result.reason = path_ + " and the names after it are taken";
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const std::string path = attempt == 1 ? path_ : name_for(attempt);
        const int placing = place_under(temporary_, path);
        if (placing == EEXIST) {
            continue;
        }
        if (placing != 0) {
            result.status = NewFileStatus::failed;
            result.reason = "cannot make " + path + ": " + reason(placing);
        } else {
            result.status = NewFileStatus::created;
            result.path = path;
            result.reason.clear();
            detail::sync_folder_of(path);
        }
        break;
    }
    // After a link the temporary is a second name of the new file; after a rename it is gone.
    ::unlink(temporary_.c_str());
    return result;
}

} // namespace fileio
