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
    NewFileResult result;
    const std::string first = name_for(1);
    std::string temporary;
    result.reason = detail::write_temporary(first, content, temporary);
    if (!result.reason.empty()) {
        return result;
    }
    result.status = NewFileStatus::taken;
    result.reason = first + " and the names after it are taken";
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const std::string path = attempt == 1 ? first : name_for(attempt);
        const int error = place_under(temporary, path);
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            result.status = NewFileStatus::failed;
            result.reason = "cannot make " + path + ": " + reason(error);
        } else {
            result.status = NewFileStatus::created;
            result.path = path;
            result.reason.clear();
            detail::sync_folder_of(path);
        }
        break;
    }
    // After a link the temporary is a second name of the new file; after a rename it is gone.
    ::unlink(temporary.c_str());
    return result;
}

} // namespace fileio
