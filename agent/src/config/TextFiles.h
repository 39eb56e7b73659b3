#pragma once
#include <istream>
#include <string>

namespace vorn {

// std::getline that also drops a trailing '\r', so files with Windows line ends read alike.
bool read_line(std::istream& in, std::string& line);

} // namespace vorn
