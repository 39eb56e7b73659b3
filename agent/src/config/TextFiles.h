#pragma once
#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace vorn {

// std::getline that also drops a trailing '\r', so files with Windows line ends read alike.
bool read_line(std::istream& in, std::string& line);

// Writes a file whole: the content goes to a temporary file in the same folder, which is renamed
// over the old file only when every write succeeded. Returns false (and leaves the old file as it
// was) when the temporary file cannot be opened or written, the writer throws, or the rename fails.
bool replace_file(const std::string& path, const std::function<void(std::ostream&)>& write);

} // namespace vorn
