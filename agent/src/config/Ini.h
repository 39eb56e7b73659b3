#pragma once
#include <istream>
#include <ostream>
#include <string>

namespace vorn {

// The host's configuration file "bwapi-data/bwapi.ini": 33 keys, each kept as text and never
// interpreted. Fields are named like their keys and stand in the order in which they are written.
struct ini {
    // [ai]
    std::string ai, ai_dbg, tournament;
    // [auto_menu]
    std::string auto_menu, pause_dbg, lan_mode, auto_restart, map, mapiteration, race, enemy_count,
        enemy_race, enemy_race_1, enemy_race_2, enemy_race_3, enemy_race_4, enemy_race_5, enemy_race_6,
        enemy_race_7, game_type, save_replay, wait_for_min_players, wait_for_max_players, wait_for_time;
    // [config]
    std::string holiday;
    // [window]
    std::string windowed, left, top, width, height;
    // [starcraft]
    std::string sound, screenshots;
    // [paths]
    std::string log_path;

    // Reads "key = value" lines; a missing file leaves the record unchanged. Throws
    // std::runtime_error "unknown key in bwapi.ini [<key>]" at the first unknown key, and
    // "Could not read PATH: ..." for anything at path that is not a readable regular file.
    void load(const std::string& path);
    // The same from an open stream.
    void read(std::istream& in);
    // Replaces the file with the whole record, through a temporary file in the same folder, so a
    // failed write never leaves a truncated file. Throws "Could not write file in ini::save()".
    void save(const std::string& path) const;
    // The file's text, section by section.
    void write(std::ostream& out) const;
    // Stores one "key = value" line. Key and value lose their blanks at both ends, and the value
    // the carriage returns at its end, so that what save writes reads back the same.
    void parse_line(std::string line);
};

} // namespace vorn
