/*
 * Reads, checks and writes the host's INI-style configuration, whose known keys are grouped in
 * sections. parse_host_config starts every known key with an empty value, reads "key = value"
 * lines and records the line each key came from. interpret then turns the raw strings into typed
 * fields, and ValueReader cites the path and line in any error. On reading, section headers are
 * skipped, so a known key is accepted under any section. save_host_config writes every section and
 * key in the fixed order of sections(), with an empty value for any key not given. Every problem
 * is reported as ConfigError.
 */
#include <runner/HostConfig.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include <fileio/ReadFile.h>
#include <fileio/ReplaceFile.h>

namespace runner {

namespace {

// A configuration of 33 keys is a few kilobytes; anything far larger is not one.
constexpr std::size_t max_host_config_bytes = 1 << 20;

// One bracketed group of the file, with its keys in the order they are written.
struct Section {
    std::string name;
    std::vector<std::string> keys;
};

const std::vector<Section>& sections() {
    // The one list of sections and keys. host_config_keys, host_config_section, the parser's key
    // check and save_host_config all derive from it, so a key added here is accepted on reading
    // and written on saving.
    static const std::vector<Section> all = {
        {"ai", {"ai", "ai_dbg", "tournament"}},
        {"auto_menu",
         {"auto_menu",    "pause_dbg",    "lan_mode",     "auto_restart",         "map",
          "mapiteration", "race",         "enemy_count",  "enemy_race",           "enemy_race_1",
          "enemy_race_2", "enemy_race_3", "enemy_race_4", "enemy_race_5",         "enemy_race_6",
          "enemy_race_7", "game_type",    "save_replay",  "wait_for_min_players", "wait_for_max_players",
          "wait_for_time"}},
        {"config", {"holiday"}},
        {"window", {"windowed", "left", "top", "width", "height"}},
        {"starcraft", {"sound", "screenshots"}},
        {"paths", {"log_path"}},
    };
    return all;
}

std::string trim_blanks(const std::string& text) {
    // Only spaces are trimmed, not tabs. A value of blanks alone gives "", and "  map  " gives
    // "map".
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string upper(std::string text) {
    // The lambda takes unsigned char so that toupper is given a non-negative value even for bytes
    // above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

bool is_known_key(const std::string& key) {
    const auto& keys = host_config_keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Reports a bad value at the line the key was read from.
class ValueReader {
public:
    ValueReader(const HostConfig& config, const std::map<std::string, int>& lines)
        : config_(config), lines_(lines) {}

    // at() throws for a key missing from values. parse_host_config fills every known key before
    // interpret runs, so lookups of known keys find an entry.
    const std::string& value(const std::string& key) const { return config_.values.at(key); }

    [[noreturn]] void fail(const std::string& key, const std::string& expected) const {
        auto line = lines_.find(key);
        // A key with no recorded line is reported with the path alone; otherwise the message reads
        // "path:line: bad value ...".
        std::string where = config_.path + (line != lines_.end() ? ":" + std::to_string(line->second) : "");
        throw ConfigError(where + ": bad value \"" + value(key) + "\" for key " + key + " (expected " +
                          expected + ")");
    }

    RaceChoice race(const std::string& key, bool allow_default) const {
        std::string text = upper(value(key));
        // An empty value gives Default even when allow_default is false, so "race =" is accepted
        // but "race = Default" fails.
        if (text.empty()) {
            return RaceChoice::Default;
        }
        if (text == "PROTOSS") {
            return RaceChoice::Protoss;
        }
        if (text == "TERRAN") {
            return RaceChoice::Terran;
        }
        if (text == "ZERG") {
            return RaceChoice::Zerg;
        }
        if (text == "RANDOM") {
            return RaceChoice::Random;
        }
        if (allow_default && text == "DEFAULT") {
            return RaceChoice::Default;
        }
        // fail is [[noreturn]], so no return is needed after it.
        fail(key,
             allow_default ? "Protoss, Terran, Zerg, Random or Default" : "Protoss, Terran, Zerg or Random");
    }

private:
    const HostConfig& config_;
    const std::map<std::string, int>& lines_;
};

void interpret(HostConfig& config, const std::map<std::string, int>& lines) {
    ValueReader read(config, lines);
    config.ai = read.value("ai");
    config.map = read.value("map");
    config.save_replay = read.value("save_replay");

    std::string menu = upper(read.value("auto_menu"));
    // Compared after upper, so any letter case is accepted. All three non-OFF modes only set
    // auto_menu to true; the raw text stays in values.
    if (menu.empty() || menu == "OFF") {
        config.auto_menu = false;
    } else if (menu == "SINGLE_PLAYER" || menu == "LAN" || menu == "BATTLE_NET") {
        config.auto_menu = true;
    } else {
        read.fail("auto_menu", "OFF, SINGLE_PLAYER, LAN or BATTLE_NET");
    }

    std::string iteration = upper(read.value("mapiteration"));
    if (iteration.empty() || iteration == "SEQUENCE") {
        config.map_iteration = MapIteration::Sequence;
    } else if (iteration == "RANDOM") {
        config.map_iteration = MapIteration::Random;
    } else {
        read.fail("mapiteration", "RANDOM or SEQUENCE");
    }

    config.race = read.race("race", false);
    RaceChoice enemy = read.race("enemy_race", false);
    // Seven numbered slots. An empty or Default entry takes the enemy_race choice: enemy_race =
    // Zerg with enemy_race_2 = Terran gives Zerg, Terran, Zerg, and so on. If enemy_race is also
    // empty, the slot stays Default.
    for (int i = 0; i < 7; ++i) {
        RaceChoice own = read.race("enemy_race_" + std::to_string(i + 1), true);
        config.enemy_races[i] = own == RaceChoice::Default ? enemy : own;
    }

    const std::string& count = read.value("enemy_count");
    if (count.empty()) {
        config.enemy_count = 1;
    } else if (count.size() == 1 && count[0] >= '1' && count[0] <= '7') {
        config.enemy_count = count[0] - '0';
    } else {
        read.fail("enemy_count", "a number from 1 to 7");
    }
}

} // namespace

const std::vector<std::string>& host_config_keys() {
    // Built on first use by concatenating the sections' keys in section order.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const auto& section : sections()) {
            all.insert(all.end(), section.keys.begin(), section.keys.end());
        }
        return all;
    }();
    return keys;
}

const std::string& host_config_section(const std::string& key) {
    for (const auto& section : sections()) {
        if (std::find(section.keys.begin(), section.keys.end(), key) != section.keys.end()) {
            return section.name;
        }
    }
    // A key that belongs to no section throws. For known keys, the returned reference points into
    // the static list and stays valid.
    throw ConfigError("unknown key " + key);
}

HostConfig parse_host_config(const std::string& text, const std::string& path) {
    HostConfig config;
    config.path = path;
    for (const auto& key : host_config_keys()) {
        // Every known key exists even if the file omits it, so interpret's lookups succeed and an
        // omitted key reads as empty.
        config.values[key] = "";
    }

    std::map<std::string, int> lines;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Strips a trailing carriage return so files with CRLF line endings parse the same way.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Only the first character is checked. An indented ";" comment is therefore read as a key
        // and rejected as unknown.
        if (line.empty() || line[0] == ';' || line[0] == '[') {
            continue;
        }
        auto equals = line.find('=');
        std::string key = trim_blanks(line.substr(0, equals));
        // A line without '=' gives its key an empty value. A repeated key keeps the last value and
        // the last line number.
        std::string value = equals == std::string::npos ? "" : trim_blanks(line.substr(equals + 1));
        if (!is_known_key(key)) {
            throw ConfigError(path + ":" + std::to_string(number) + ": unknown key \"" + key + "\"");
        }
        config.values[key] = value;
        lines[key] = number;
    }
    interpret(config, lines);
    return config;
}

HostConfig load_host_config(const std::string& path) {
    const fileio::ReadResult read = fileio::read_regular_file(path, max_host_config_bytes);
    if (!read.ok()) {
        throw ConfigError(path + ": " + read.reason);
    }
    return parse_host_config(read.text, path);
}

void save_host_config(const std::string& path, const std::map<std::string, std::string>& values) {
    // All keys are checked before any text is built, so an unknown key leaves the file untouched.
    for (const auto& entry : values) {
        if (!is_known_key(entry.first)) {
            throw ConfigError("unknown key " + entry.first + " for " + path);
        }
    }
    std::ostringstream text;
    for (const auto& section : sections()) {
        text << '[' << section.name << "]\n";
        for (const auto& key : section.keys) {
            auto found = values.find(key);
            // The spaces around '=' are trimmed back off by trim_blanks when the file is read
            // again.
            text << key << " = " << (found != values.end() ? found->second : "") << '\n';
        }
    }
    // As the check below shows, an empty string means success and any other text is the reason for
    // failure.
    const std::string failure = fileio::replace_file(path, text.str());
    if (!failure.empty()) {
        throw ConfigError(path + ": cannot be written: " + failure);
    }
}

std::string race_choice_name(RaceChoice race) {
    switch (race) {
    case RaceChoice::Protoss:
        return "Protoss";
    case RaceChoice::Terran:
        return "Terran";
    case RaceChoice::Zerg:
        return "Zerg";
    case RaceChoice::Random:
        return "Random";
    case RaceChoice::Default:
        // Default breaks out, so the return after the switch also covers values outside the named
        // enumerators.
        break;
    }
    return "Default";
}

} // namespace runner
