#pragma once
#include <fstream>
#include <functional>
#include <string>

namespace vorn {

// Writes path through a temporary file in the same folder that is renamed over path only once
// every byte reached it, so a failure never leaves a truncated file behind. write gets the open
// stream and answers whether all went well (it may close the stream itself). Returns "" on
// success, else why it failed; then path is left as it was.
std::string replace_file(const std::string& path, const std::function<bool(std::ofstream&)>& write);

// Copies source over target in the same way. Returns "" on success, else why it failed.
std::string copy_file_over(const std::string& source, const std::string& target);

} // namespace vorn
