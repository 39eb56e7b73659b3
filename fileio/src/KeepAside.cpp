#include "fileio/KeepAside.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "Descriptor.h"
#include "TemporaryFile.h"
#include "fileio/NewFile.h"
#include "fileio/ReadFile.h"

namespace fileio {

namespace {

// Copies are looked for under this many names at most.
constexpr int copy_name_attempts = 100000;

// A copy of a damaged file is as large as a file the system reads may be.
constexpr std::size_t max_copied_bytes = std::size_t(1) << 30;

} // namespace

KeptAside keep_aside(const std::string& path, const std::string& suffix) {
    const auto name_for = [&](int attempt) {
        return path + "." + suffix + (attempt == 1 ? "" : "-" + std::to_string(attempt));
    };
    KeptAside kept;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        kept.failure = path + " is not a regular file";
        return kept;
    }
    if (detail::injected_error(name_for(1)) == 0) {
        // A second name for the same bytes costs nothing, whatever their size; the file is only
        // ever replaced by a rename, which leaves this name with the old bytes.
        for (int attempt = 1; attempt <= copy_name_attempts; ++attempt) {
            const std::string copy = name_for(attempt);
            if (::link(path.c_str(), copy.c_str()) == 0) {
                detail::sync_folder_of(copy);
                kept.path = copy;
                return kept;
            }
            if (errno != EEXIST) {
                break;
            }
        }
    }
    // A file system without hard links (or every name taken): the bytes are copied.
    const ReadResult read = read_regular_file(path, max_copied_bytes);
    if (!read.ok()) {
        kept.failure = path + " " + read.reason;
        return kept;
    }
    const NewFileResult copy = create_new_file(read.text, name_for, copy_name_attempts);
    if (copy.status != NewFileStatus::created) {
        kept.failure = copy.reason;
        return kept;
    }
    kept.path = copy.path;
    return kept;
}

} // namespace fileio
