#include "experiment/TestSettings.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "config/TextFiles.h"
#include "pluginlib/Log.h"

namespace vorn {

namespace {

// Skips the free label text up to and including the next ':'.
bool skip_label(std::istream& in) {
    in.ignore(std::numeric_limits<std::streamsize>::max(), ':');
    return static_cast<bool>(in);
}

// Whether anything but blanks follows.
bool value_follows(std::istream& in) {
    in >> std::ws;
    return in.peek() != std::char_traits<char>::eof();
}

int read_game_count(std::istream& in, const std::string& text, const std::string& name) {
    const int line = line_of_next_value(in, text);
    const std::streampos start = in.tellg();
    int count = 0;
    if (in >> count && count > 0) {
        return count;
    }
    // Quote the value as it stands in the file.
    in.clear();
    in.seekg(start);
    std::string shown;
    in >> shown;
    throw std::runtime_error(name + ":" + std::to_string(line) + ": the game count \"" + shown.substr(0, 40) +
                             "\" is not a positive number");
}

} // namespace

TestSettings read_test_settings(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    TestSettings values;
    if (!skip_label(in) || !value_follows(in)) {
        log_info("WARNING: %s holds no game count; the series is one game", name.c_str());
        return values;
    }
    values.games_to_play = read_game_count(in, text, name);
    std::string word;
    if (!skip_label(in) || !(in >> word)) {
        log_info("WARNING: %s ends after the game count", name.c_str());
        return values;
    }
    values.setting_word = word;
    if (!skip_label(in) || !(in >> word)) {
        log_info("WARNING: %s names no case base", name.c_str());
        return values;
    }
    std::replace(word.begin(), word.end(), '\\', '/');
    values.database_file = word;
    std::string rest;
    if (skip_label(in) && read_line(in, rest)) {
        values.setting_line = rest;
    }
    return values;
}

} // namespace vorn
