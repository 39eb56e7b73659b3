#pragma once
#include <string>
#include <utility>

namespace vorn {

// Drops blanks (only ' ') from both ends.
std::string trim(const std::string& text);
// Returns what follows the first '=' and leaves what precedes it in line; without '=',
// returns "" and leaves line as it is.
std::string split_key_value(std::string& line);
// (folder, file) split at the last '/' or '\'; without one, ("", path).
std::pair<std::string, std::string> split_path(const std::string& path);
// (base, extension) split at the last '.'; without one, (name, "").
std::pair<std::string, std::string> split_extension(const std::string& name);

} // namespace vorn
