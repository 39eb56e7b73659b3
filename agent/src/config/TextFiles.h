#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace vorn {

// std::getline that also drops a trailing '\r', so files with Windows line ends read alike.
bool read_line(std::istream& in, std::string& line);

// The rest of the stream as text.
std::string read_rest(std::istream& in);

// The line (from 1) that holds the character at position of text; past the end, the line after
// the last line end.
int line_at(const std::string& text, std::size_t position);

// Skips blanks (line ends too) and returns the line of what follows, for messages that name
// the place of a value.
int line_of_next_value(std::istream& in, const std::string& text);

} // namespace vorn
