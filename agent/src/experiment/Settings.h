#pragma once
#include <optional>
#include <string>

namespace vorn {

// The agent's settings from "settings.txt" in the working folder: the test-settings file name
// (first line, whole), then the display switch (0 or 1) and the game speed as numbers.
struct settings {
    // Empty: no experiment mode.
    std::string test_file;
    // Unset when the file holds no such value; the host's own setting is then left alone.
    std::optional<bool> gui_enabled;
    std::optional<int> local_speed;

    // Reads "settings.txt". Reading stops at the first value that is missing, and the values
    // not read stay unset. Throws std::runtime_error when something is there that is not a
    // readable regular file (it may name an experiment: the game must not be played as if it
    // did not), and "settings.txt:LINE: bad value ..." for a display switch other than 0 or 1
    // or a speed that is not a whole number in the range of an int.
    void load();
    // The same from the text of the file.
    void read(const std::string& text);
};

} // namespace vorn
