#include <runner/Replay.h>

#include <array>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <common/ReplaceFile.h>

namespace runner {

namespace {

const char* const magic = "ombrafel-replay";
constexpr int max_players = 8;

const std::array<std::pair<sim::CommandKind, const char*>, 10> command_names = {{
    {sim::CommandKind::AttackUnit, "AttackUnit"},
    {sim::CommandKind::AttackMove, "AttackMove"},
    {sim::CommandKind::Move, "Move"},
    {sim::CommandKind::Gather, "Gather"},
    {sim::CommandKind::Build, "Build"},
    {sim::CommandKind::Train, "Train"},
    {sim::CommandKind::Upgrade, "Upgrade"},
    {sim::CommandKind::UseTech, "UseTech"},
    {sim::CommandKind::Stop, "Stop"},
    {sim::CommandKind::Leave, "Leave"},
}};

// Unit ids count the units of a game from 0; no game makes this many.
constexpr long long max_unit_id = (1LL << 20) - 1;

// How many type ids a command of the kind may name: unit types for Build and Train, upgrades,
// techs; the other kinds carry 0.
long long type_ids(sim::CommandKind kind) {
    switch (kind) {
    case sim::CommandKind::Build:
    case sim::CommandKind::Train:
        return BWAPI::UnitType::count;
    case sim::CommandKind::Upgrade:
        return BWAPI::UpgradeType::count;
    case sim::CommandKind::UseTech:
        return BWAPI::TechType::count;
    default:
        return 1;
    }
}

const char* command_name(sim::CommandKind kind) {
    for (const auto& entry : command_names) {
        if (entry.first == kind) {
            return entry.second;
        }
    }
    return "Stop";
}

std::string hex(std::uint64_t value) {
    std::ostringstream out;
    out << std::hex << std::setw(16) << std::setfill('0') << value;
    return out.str();
}

// Reads the replay line by line; every complaint names the file and the line.
class Reader {
public:
    Reader(const std::string& text, const std::string& name) : name_(name) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // Every carriage return at the end: a name read from "x\r\r\n" must not keep one
            // that its written line would lose.
            while (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines_.push_back(line);
        }
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw ReplayError(name_ + ":" + std::to_string(index_) + ": " + what);
    }

    // The next line, which must start with the keyword and a blank; returns the rest.
    std::string field(const std::string& keyword) {
        if (index_ >= lines_.size()) {
            throw ReplayError(name_ + ": truncated: the file ends where \"" + keyword + "\" should be");
        }
        const std::string& line = lines_[index_++];
        if (line.compare(0, keyword.size() + 1, keyword + " ") != 0) {
            fail("expected \"" + keyword + "\"");
        }
        return line.substr(keyword.size() + 1);
    }

    std::string next_line(const std::string& what) {
        if (index_ >= lines_.size()) {
            throw ReplayError(name_ + ": truncated: the file ends where " + what + " should be");
        }
        return lines_[index_++];
    }

    // Decimal digits with an optional leading '-', nothing else: the number as the writer wrote it.
    long long number(const std::string& text, long long low, long long high) const {
        const std::size_t digits_from = !text.empty() && text[0] == '-' ? 1 : 0;
        if (text.size() == digits_from || text.size() > 19 ||
            text.find_first_not_of("0123456789", digits_from) != std::string::npos) {
            fail("\"" + text + "\" is not a number");
        }
        const long long value = std::stoll(text);
        if (value < low || value > high) {
            fail(std::to_string(value) + " is out of range " + std::to_string(low) + ".." +
                 std::to_string(high));
        }
        return value;
    }

    std::uint64_t hex_number(const std::string& text) const {
        if (text.empty() || text.size() > 16 ||
            text.find_first_not_of("0123456789abcdef") != std::string::npos) {
            fail("\"" + text + "\" is not a 16-digit hex number");
        }
        return std::stoull(text, nullptr, 16);
    }

    bool at_end() const { return index_ >= lines_.size(); }

private:
    std::string name_;
    std::vector<std::string> lines_;
    std::size_t index_ = 0;
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> all;
    std::string word;
    while (in >> word) {
        all.push_back(word);
    }
    return all;
}

ReplayPlayer parse_player(Reader& reader, int expected_id) {
    std::string rest = reader.field("player");
    std::istringstream in(rest);
    std::string id, race;
    in >> id >> race;
    if (reader.number(id, 0, max_players - 1) != expected_id) {
        reader.fail("expected player " + std::to_string(expected_id));
    }
    BWAPI::Race parsed = BWAPI::Races::getRace(race);
    if (parsed != BWAPI::Races::Protoss && parsed != BWAPI::Races::Terran && parsed != BWAPI::Races::Zerg) {
        reader.fail("unknown race \"" + race + "\"");
    }
    std::string name;
    std::getline(in >> std::ws, name);
    if (name.empty()) {
        reader.fail("a player needs a name");
    }
    return {name, parsed};
}

sim::Command parse_command(Reader& reader, const Replay& replay, int previous_frame) {
    auto parts = words(reader.next_line("a command"));
    if (parts.size() != 8) {
        reader.fail("a command has 8 fields: frame player unit kind target x y type");
    }
    sim::Command command;
    command.frame = static_cast<int>(reader.number(parts[0], previous_frame, replay.end_frame));
    command.player =
        static_cast<int>(reader.number(parts[1], 0, static_cast<long long>(replay.players.size()) - 1));
    bool known = false;
    for (const auto& entry : command_names) {
        if (parts[3] == entry.second) {
            command.kind = entry.first;
            known = true;
        }
    }
    if (!known) {
        reader.fail("unknown command kind \"" + parts[3] + "\"");
    }
    // Only a player leaving names no unit.
    const bool leave = command.kind == sim::CommandKind::Leave;
    command.unit = static_cast<int>(reader.number(parts[2], leave ? -1 : 0, leave ? -1 : max_unit_id));
    command.target_unit = static_cast<int>(reader.number(parts[4], -1, max_unit_id));
    command.x = static_cast<int>(reader.number(parts[5], -(1LL << 30), 1LL << 30));
    command.y = static_cast<int>(reader.number(parts[6], -(1LL << 30), 1LL << 30));
    command.type = static_cast<int>(reader.number(parts[7], 0, type_ids(command.kind) - 1));
    return command;
}

} // namespace

std::string format_replay(const Replay& replay) {
    std::ostringstream out;
    out << magic << ' ' << replay_format_version << '\n';
    out << "map " << replay.map_file << '\n';
    out << "map_hash " << replay.map_hash << '\n';
    out << "seed " << replay.seed << '\n';
    out << "frame_limit " << replay.frame_limit << '\n';
    out << "players " << replay.players.size() << '\n';
    for (std::size_t i = 0; i < replay.players.size(); ++i) {
        out << "player " << i << ' ' << replay.players[i].race.getName() << ' ' << replay.players[i].name
            << '\n';
    }
    out << "end_frame " << replay.end_frame << '\n';
    out << "winner " << replay.winner << '\n';
    out << "state_hash " << hex(replay.state_hash) << '\n';
    out << "commands " << replay.commands.size() << '\n';
    for (const auto& c : replay.commands) {
        out << c.frame << ' ' << c.player << ' ' << c.unit << ' ' << command_name(c.kind) << ' '
            << c.target_unit << ' ' << c.x << ' ' << c.y << ' ' << c.type << '\n';
    }
    out << "end\n";
    return out.str();
}

Replay parse_replay(const std::string& text, const std::string& name) {
    Reader reader(text, name);
    std::string version = reader.field(magic);
    if (reader.number(version, 0, 1 << 30) != replay_format_version) {
        reader.fail("replay format version " + version + " is not supported (this host reads version " +
                    std::to_string(replay_format_version) + ")");
    }
    Replay replay;
    replay.map_file = reader.field("map");
    if (replay.map_file.empty()) {
        reader.fail("no map file named");
    }
    replay.map_hash = reader.field("map_hash");
    replay.seed = static_cast<std::uint64_t>(reader.number(reader.field("seed"), 0, (1LL << 62)));
    replay.frame_limit = static_cast<int>(reader.number(reader.field("frame_limit"), 1, 1 << 30));
    int players = static_cast<int>(reader.number(reader.field("players"), 1, max_players));
    for (int id = 0; id < players; ++id) {
        replay.players.push_back(parse_player(reader, id));
    }
    replay.end_frame = static_cast<int>(reader.number(reader.field("end_frame"), 0, replay.frame_limit));
    replay.winner = static_cast<int>(reader.number(reader.field("winner"), -1, players - 1));
    replay.state_hash = reader.hex_number(reader.field("state_hash"));
    long long count = reader.number(reader.field("commands"), 0, 1LL << 40);
    int previous_frame = 0;
    for (long long i = 0; i < count; ++i) {
        replay.commands.push_back(parse_command(reader, replay, previous_frame));
        previous_frame = replay.commands.back().frame;
    }
    if (reader.next_line("\"end\"") != "end") {
        reader.fail("expected \"end\" after " + std::to_string(count) + " commands");
    }
    if (!reader.at_end()) {
        throw ReplayError(name + ": unexpected text after \"end\"");
    }
    return replay;
}

Replay read_replay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ReplayError(path + ": cannot be opened");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse_replay(text.str(), path);
}

void write_replay(const std::string& path, const Replay& replay) {
    const std::string failure = common::replace_file(path, format_replay(replay));
    if (!failure.empty()) {
        throw ReplayError(path + ": cannot be written: " + failure);
    }
}

} // namespace runner
