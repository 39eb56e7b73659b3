#pragma once
// Files the system adds lines to: logs and the game folder's tables.
#include <string>
#include <string_view>

namespace fileio {

// Appends bytes to the regular file at path, made when missing, in one write. Opened without
// blocking, so a pipe or a device put in the file's place is refused instead of holding the
// writer. Returns "" on success, else why not, naming the file.
std::string append_to_file(const std::string& path, std::string_view bytes);

} // namespace fileio
