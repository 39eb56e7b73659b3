#include "config/TextFiles.h"

#include <algorithm>
#include <iterator>

namespace vorn {

bool read_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

std::string read_rest(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int line_at(const std::string& text, std::size_t position) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(position, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

int line_of_next_value(std::istream& in, const std::string& text) {
    in >> std::ws;
    const std::streampos at = in.tellg();
    return line_at(text, at < 0 ? text.size() : static_cast<std::size_t>(at));
}

} // namespace vorn
