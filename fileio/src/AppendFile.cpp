/*
 * Opens the path once without blocking, checks through that descriptor that it is a regular file,
 * then writes every byte; each failure returns a message that names the path.
 */
#include "fileio/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "Descriptor.h"

namespace fileio {

using detail::reason;

std::string append_to_file(const std::string& path, std::string_view bytes) {
    const detail::Descriptor file(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644));
    if (file.get() < 0) {
        return "cannot open " + path + ": " + reason(errno);
    }
    struct stat status {};
    // The check uses the open descriptor, so it applies to the file that will actually be written.
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return path + " is not a regular file";
    }
    if (const int error = detail::write_all(file.get(), bytes.data(), bytes.size())) {
        return "cannot write " + path + ": " + reason(error);
    }
    return "";
}

} // namespace fileio
