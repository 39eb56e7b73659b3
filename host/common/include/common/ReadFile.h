#pragma once
// Files the host reads whole from outside: maps and replays. Only regular files are read (a
// device or a pipe named as a map would never end or never answer), and only up to a size that
// the caller names, so a damaged or hostile name costs a refusal, not the machine's memory.
#include <cstddef>
#include <string>

namespace common {

// Reads the regular file at path, of at most max_bytes, into text with one buffer of its size.
// Returns "" on success, else why not, as a phrase to follow the file's name: "cannot be
// opened: No such file or directory", "is not a regular file", "holds 41943040 bytes, more than
// the 33554432 allowed", "cannot be read: ...". text is unchanged on failure.
std::string read_regular_file(const std::string& path, std::size_t max_bytes, std::string& text);

} // namespace common
