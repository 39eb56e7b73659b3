/*
 * Holds a temporary file that open_temporary makes beside path. Writes go to it until
 * sync_and_close syncs and closes it, and abandon or the destructor removes it instead. A failed
 * write records why in failure_ and abandons the file, so every later write returns false.
 */
#include "fileio/PendingFile.h"

#include "Descriptor.h"
#include "TemporaryFile.h"

namespace fileio {

PendingFile::PendingFile(const std::string& path) : path_(path) {
    fd_ = detail::open_temporary(path, temporary_, failure_);
}

PendingFile::~PendingFile() {
    abandon();
}

void PendingFile::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temporary_.c_str());
    }
}

bool PendingFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        return false;
    }
    if (const int error = detail::write_all(fd_, bytes.data(), bytes.size())) {
        failure_ = "cannot write " + temporary_ + ": " + detail::reason(error);
        abandon();
        return false;
    }
    return true;
}

bool PendingFile::sync_and_close() {
    const int error = detail::sync_and_close(fd_);
    // fd_ is cleared even on failure, so the destructor's abandon neither closes it again nor
    // unlinks the temporary, which the committer still has to rename or remove.
    fd_ = -1;
    if (error != 0) {
        ::unlink(temporary_.c_str());
        failure_ = "cannot write " + temporary_ + ": " + detail::reason(error);
        return false;
    }
    return true;
}

} // namespace fileio
