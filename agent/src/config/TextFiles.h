#pragma once
#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace vorn {

// The agent's text files are a few kilobytes; anything far larger is not one of them.
constexpr std::size_t max_text_file_bytes = 1 << 20;

// The text of the regular file at path, of at most max_text_file_bytes. None when there is no
// file; throws std::runtime_error "Could not read PATH: REASON" when something is there that
// cannot be read (a folder, a pipe, a device, an unreadable or too large file).
std::optional<std::string> read_text_file(const std::string& path);

// std::getline that also drops a trailing '\r', so files with Windows line ends read alike.
bool read_line(std::istream& in, std::string& line);

// The line (from 1) that holds the character at position of text; past the end, the line after
// the last line end.
int line_at(const std::string& text, std::size_t position);

// Skips blanks (line ends too) and returns the line of what follows, for messages that name
// the place of a value.
int line_of_next_value(std::istream& in, const std::string& text);

// The next blank-separated word of in (whose whole text is text, read from the file called
// file) as a whole number from low to high. None when nothing but blanks is left. Throws
// std::runtime_error "FILE:LINE: bad value \"WORD\" for WHAT (expected a whole number from LOW to
// HIGH)" for any other word: "fast", "2.5", "99999999999".
std::optional<long long> read_whole_number(std::istream& in, const std::string& text, const std::string& file,
                                           const std::string& what, long long low, long long high);

} // namespace vorn
