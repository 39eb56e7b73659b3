#pragma once
#include <string>

namespace vorn {

// The four values of a test-settings file, each after a label that ends with a colon: the
// number of games, a word, the case base file and the rest of a line.
struct TestSettings {
    int games_to_play = 1;
    std::string setting_word;
    std::string database_file; // "\" turned into "/"
    std::string setting_line;
};

// Reads the values from the text of the file called name. A file that ends before its game
// count plays one game; one that ends before a later value leaves it empty. Both are logged.
// Throws std::runtime_error "NAME:LINE: bad value ..." when the game count is there but is not a
// whole number from 1 to the largest int: such a series could never be completed, or would be
// another series than the one asked for ("2.5").
TestSettings read_test_settings(const std::string& text, const std::string& name);

} // namespace vorn
