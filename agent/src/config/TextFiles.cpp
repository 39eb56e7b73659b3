/*
 * Text-reading helpers: line reading that accepts CRLF endings, whole-file reading up to a size
 * limit, and whole-number parsing whose errors name the file and the line of the bad value.
 */
#include "config/TextFiles.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "fileio/ReadFile.h"

namespace vorn {

bool read_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) {
        return false;
    }
    // Drops one '\r' so that CRLF lines read like LF lines; a second '\r' stays.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

std::optional<std::string> read_text_file(const std::string& path) {
    // A missing file is not an error; any other failure throws with the reader's reason.
    fileio::ReadResult read = fileio::read_regular_file(path, max_text_file_bytes);
    if (read.missing()) {
        return std::nullopt;
    }
    if (!read.ok()) {
        throw std::runtime_error("Could not read " + path + ": it " + read.reason);
    }
    return std::move(read.text);
}

int line_at(const std::string& text, std::size_t position) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(position, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

int line_of_next_value(std::istream& in, const std::string& text) {
    in >> std::ws;
    // A failed tellg gives -1, which is counted as the end of the text.
    const std::streampos at = in.tellg();
    return line_at(text, at < 0 ? text.size() : static_cast<std::size_t>(at));
}

std::optional<long long> read_whole_number(std::istream& in, const std::string& text, const std::string& file,
                                           const std::string& what, long long low, long long high) {
    // The line is taken before the word is read, so the message points at the word itself.
    const int line = line_of_next_value(in, text);
    std::string word;
    if (!(in >> word)) {
        return std::nullopt;
    }
    long long value = 0;
    // The whole word must parse and the value must lie within low..high inclusive; "12x" fails,
    // and so does "+5", since from_chars takes no leading plus.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc() && end == word.data() + word.size() && value >= low && value <= high) {
        return value;
    }
    // The word as it stands in the file, cut to what a message line can hold.
    throw std::runtime_error(file + ":" + std::to_string(line) + ": bad value \"" + word.substr(0, 40) +
                             "\" for " + what + " (expected a whole number from " + std::to_string(low) +
                             " to " + std::to_string(high) + ")");
}

} // namespace vorn
