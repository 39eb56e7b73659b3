#pragma once
// The host's configuration file "bwapi-data/bwapi.ini", read before every game: the keys of the
// plug-ins' ini record (33 in all), any of which may be missing, and no other, since the
// plug-ins' reader refuses an unknown key. The runner acts on "ai", "auto_menu", "map",
// "mapiteration", "race", "enemy_count", "enemy_race" and "enemy_race_1".."enemy_race_7" and
// "save_replay", and checks their values; the other keys' values are the plug-ins' own text.
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace runner {

// A configuration that cannot be used; the message names the file and, where there is one,
// the line.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The 33 keys in the order of their sections: [ai], [auto_menu], [config], [window],
// [starcraft], [paths].
const std::vector<std::string>& host_config_keys();
// The section each key is written under.
const std::string& host_config_section(const std::string& key);

enum class MapIteration { Sequence, Random };
// Default: the enemy's race for the enemy slots with no race of their own; Protoss for the rest.
enum class RaceChoice { Default, Protoss, Terran, Zerg, Random };

struct HostConfig {
    std::string path;                          // the file read
    std::map<std::string, std::string> values; // all 33 keys; empty when the file lacks a key

    std::string ai;         // plug-in library path; empty: every player is built in
    bool auto_menu = false; // true: the series goes on after this game
    std::string map;        // map or replay file, or a wildcard pattern of them
    MapIteration map_iteration = MapIteration::Sequence;
    RaceChoice race = RaceChoice::Default;
    int enemy_count = 1;
    std::array<RaceChoice, 7> enemy_races{}; // slot i: enemy_race_(i+1), else enemy_race
    std::string save_replay;                 // file, folder or file-name pattern; empty: no replay is written
};

// Reads the file. Lines are "key = value", split at the first "="; blanks around key and value
// are dropped; empty lines and lines starting with ";" or "[" are skipped; a trailing CR is
// dropped. Throws ConfigError for a missing file, an unknown key or a bad value of a key the
// runner acts on.
HostConfig load_host_config(const std::string& path);
HostConfig parse_host_config(const std::string& text, const std::string& path);

// Writes every key in its section, "key = value" lines, through a temporary file renamed over
// the old one. Keys missing from the map are written empty; unknown keys throw ConfigError.
void save_host_config(const std::string& path, const std::map<std::string, std::string>& values);

std::string race_choice_name(RaceChoice race);

} // namespace runner
