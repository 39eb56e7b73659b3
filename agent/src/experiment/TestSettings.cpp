/*
 * Reads a test-settings file as a chain of labelled values, skipping each label up to its colon
 * and then taking one value. A missing value ends the chain and returns what was read so far, with
 * the TestSettings defaults for the rest. The game count is a bounded whole number, the word and
 * the case base are single whitespace-free tokens, and the last value is the rest of its line.
 */
#include "experiment/TestSettings.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>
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

} // namespace

TestSettings read_test_settings(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    TestSettings values;
    const std::optional<long long> games =
        skip_label(in) ? read_whole_number(in, text, name, "the game count", 1, INT_MAX) : std::nullopt;
    if (!games) {
        log_info("WARNING: %s holds no game count; the series is one game", name.c_str());
        return values;
    }
    values.games_to_play = static_cast<int>(*games);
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
    // Only the case base path has its backslashes turned into '/'.
    std::replace(word.begin(), word.end(), '\\', '/');
    values.database_file = word;
    std::string rest;
    if (skip_label(in) && read_line(in, rest)) {
        values.setting_line = rest;
    }
    return values;
}

} // namespace vorn
