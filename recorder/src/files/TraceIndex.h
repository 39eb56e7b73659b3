#pragma once
// The index of traced replays: one text archive of the list of their keys, oldest first.
#include <string>
#include <vector>

namespace vorn {

// Reads the keys of the index at path into keys (which it clears first). A missing file is an
// empty index. A damaged file (another archive, a count that does not match the keys, data
// after the last key) keeps every key read before the damage, and an index that cannot be read
// at all (not a regular file, too large, unreadable) none. Returns "" when the whole index was
// read or there is none, else what is wrong with it, naming the file.
std::string read_trace_index(const std::string& path, std::vector<std::string>& keys);

// The same for the text of an index file; the error does not name the file.
std::string parse_trace_index(std::string text, std::vector<std::string>& keys);

// The text archive of the keys, as the archive library writes it.
std::string format_trace_index(const std::vector<std::string>& keys);

// Rewrites the index whole. Returns "" on success, else why it failed (the old file stays).
std::string write_trace_index(const std::string& path, const std::vector<std::string>& keys);

} // namespace vorn
