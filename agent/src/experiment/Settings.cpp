/*
 * Fills the settings in order from settings.txt: the first line names the test-settings file, then
 * come the display switch and the game speed. load fetches the file's text and passes it to read,
 * which returns at the first missing value, so the later values stay unset and the host keeps its
 * own.
 */
#include "experiment/Settings.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "config/TextFiles.h"
#include "pluginlib/Log.h"

namespace vorn {

namespace {

const char* const settings_file = "settings.txt";

// Windows-style folder separators in configured names become '/'.
std::string as_local_path(std::string name) {
    // Only backslashes change: "tests\a.txt" becomes "tests/a.txt".
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

} // namespace

void settings::load() {
    log_info("in settings::load()");
    const std::optional<std::string> text = read_text_file(settings_file);
    if (!text) {
        log_info("INFO: no %s, playing without experiment mode", settings_file);
        return;
    }
    read(*text);
}

void settings::read(const std::string& text) {
    std::istringstream in(text);
    std::string first_line;
    if (!read_line(in, first_line)) {
        log_info("WARNING: %s is empty, playing without experiment mode", settings_file);
        return;
    }
    test_file = as_local_path(first_line);

    const std::optional<long long> gui =
        read_whole_number(in, text, settings_file, "the display switch", 0, 1);
    if (!gui) {
        log_info("WARNING: %s:%d: holds no display switch (0 or 1); display and speed are left as they are",
                 settings_file, line_at(text, text.size()));
        return;
    }
    // Only 0 or 1 can come back, by the range passed above, so anything but 1 means off.
    gui_enabled = *gui == 1;

    const std::optional<long long> speed =
        read_whole_number(in, text, settings_file, "the game speed", INT_MIN, INT_MAX);
    if (!speed) {
        log_info("WARNING: %s:%d: holds no game speed (a whole number); the speed is left as it is",
                 settings_file, line_at(text, text.size()));
        return;
    }
    // The number was bounded to the range of an int when read, so the cast keeps its value.
    local_speed = static_cast<int>(*speed);
}

} // namespace vorn
