/*
 * Reads and writes bwapi.ini through one table that ties each key to its ini field and its
 * section. Reading skips blank, comment and section lines and looks each other line's key up in
 * the table, so a key is accepted under any section. Writing walks the same table and starts a
 * section header whenever the section changes.
 */
#include "config/Ini.h"

#include <sstream>
#include <stdexcept>
#include <string_view>

#include "config/TextFiles.h"
#include "fileio/ReplaceFile.h"
#include "util/Strings.h"

namespace vorn {

namespace {

// The section is used only when writing; the key is matched exactly after trimming; field is the
// ini member that holds the text.
struct KeyField {
    const char* section; // the section under which save writes the key
    const char* key;
    std::string ini::*field;
};

// Declared order, which is also the written order.
const KeyField key_fields[] = {
    {"[ai]", "ai", &ini::ai},
    {"[ai]", "ai_dbg", &ini::ai_dbg},
    {"[ai]", "tournament", &ini::tournament},
    {"[auto_menu]", "auto_menu", &ini::auto_menu},
    {"[auto_menu]", "pause_dbg", &ini::pause_dbg},
    {"[auto_menu]", "lan_mode", &ini::lan_mode},
    {"[auto_menu]", "auto_restart", &ini::auto_restart},
    {"[auto_menu]", "map", &ini::map},
    {"[auto_menu]", "mapiteration", &ini::mapiteration},
    {"[auto_menu]", "race", &ini::race},
    {"[auto_menu]", "enemy_count", &ini::enemy_count},
    {"[auto_menu]", "enemy_race", &ini::enemy_race},
    {"[auto_menu]", "enemy_race_1", &ini::enemy_race_1},
    {"[auto_menu]", "enemy_race_2", &ini::enemy_race_2},
    {"[auto_menu]", "enemy_race_3", &ini::enemy_race_3},
    {"[auto_menu]", "enemy_race_4", &ini::enemy_race_4},
    {"[auto_menu]", "enemy_race_5", &ini::enemy_race_5},
    {"[auto_menu]", "enemy_race_6", &ini::enemy_race_6},
    {"[auto_menu]", "enemy_race_7", &ini::enemy_race_7},
    {"[auto_menu]", "game_type", &ini::game_type},
    {"[auto_menu]", "save_replay", &ini::save_replay},
    {"[auto_menu]", "wait_for_min_players", &ini::wait_for_min_players},
    {"[auto_menu]", "wait_for_max_players", &ini::wait_for_max_players},
    {"[auto_menu]", "wait_for_time", &ini::wait_for_time},
    {"[config]", "holiday", &ini::holiday},
    {"[window]", "windowed", &ini::windowed},
    {"[window]", "left", &ini::left},
    {"[window]", "top", &ini::top},
    {"[window]", "width", &ini::width},
    {"[window]", "height", &ini::height},
    {"[starcraft]", "sound", &ini::sound},
    {"[starcraft]", "screenshots", &ini::screenshots},
    {"[paths]", "log_path", &ini::log_path},
};

// Lines starting with ';' are comments and lines starting with '[' are section headers; reading
// ignores both.
bool is_skipped(const std::string& line) {
    return line.empty() || line[0] == ';' || line[0] == '[';
}

// The value without blanks at its ends, nor carriage returns at its end: a line that ended in
// "\r\r\n" keeps one "\r" after the line reader, and a value written with it would lose it
// when read back.
std::string value_of(std::string text) {
    // Trims both ends first, then drops trailing carriage returns and spaces in any mix.
    text = trim(text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace

void ini::load(const std::string& path) {
    const std::optional<std::string> text = read_text_file(path);
    if (text) {
        std::istringstream in(*text);
        read(in);
    }
}

void ini::read(std::istream& in) {
    std::string line;
    while (read_line(in, line)) {
        if (!is_skipped(line)) {
            parse_line(line);
        }
    }
}

// The value comes from split_key_value and the key from line as it stands after that call. A
// linear search over the table stores the value; a key given twice keeps its last value.
void ini::parse_line(std::string line) {
    std::string value = value_of(split_key_value(line));
    std::string key = trim(line);
    for (const KeyField& entry : key_fields) {
        if (key == entry.key) {
            this->*entry.field = value;
            return;
        }
    }
    // An unknown key stops the whole read; lines before it are already stored.
    throw std::runtime_error("unknown key in bwapi.ini [" + key + "]");
}

void ini::write(std::ostream& out) const {
    // Starts empty, so the first entry always writes its header. Entries of one section must stay
    // together in the table, or that section's header is written again.
    std::string_view section;
    for (const KeyField& entry : key_fields) {
        if (section != entry.section) {
            section = entry.section;
            out << section << '\n';
        }
        out << entry.key << " = " << this->*entry.field << '\n';
    }
}

void ini::save(const std::string& path) const {
    std::ostringstream text;
    write(text);
    // A non-empty result from replace_file counts as a failed write.
    if (!fileio::replace_file(path, text.str()).empty()) {
        throw std::runtime_error("Could not write file in ini::save()");
    }
}

} // namespace vorn
