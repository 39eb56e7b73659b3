/*
 * Converts a Replay to a line-based text file and back. format_replay writes fixed keyword lines
 * in order, then one line per player and one per command, then "end". parse_replay reads them in
 * the same order through Reader, which tracks the position and line number so each complaint names
 * file and line. Each number is checked against a range, some of them tied to fields read earlier:
 * the player count, frame_limit, end_frame and the previous command's frame. read_replay and
 * write_replay add the file access and report failures as ReplayError.
 */
#include <runner/Replay.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string_view>

#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <fileio/ReadFile.h>
#include <fileio/ReplaceFile.h>

namespace runner {

namespace {

// The keyword of the first line, followed there by the format version.
const char* const magic = "ombrafel-replay";
constexpr int max_players = 8;

// The one table both directions use, so each listed kind's written name parses back to the same
// kind.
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
// "0 0 0 Move 0 0 0 0" and its line end.
constexpr std::size_t shortest_command_line = 19;

// How many type ids a command of the kind may name: unit types for Build and Train, upgrades,
// techs; the other kinds carry 0.
long long type_ids(sim::CommandKind kind) {
    // The result is the exclusive upper bound of the type field: Build accepts 0 to
    // UnitType::count - 1, while the kinds returning 1 accept only 0.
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
    // A kind missing from the table is written as Stop.
    return "Stop";
}

std::string hex(std::uint64_t value) {
    std::ostringstream out;
    // Always 16 zero-padded lowercase digits, exactly what hex_number accepts back.
    out << std::hex << std::setw(16) << std::setfill('0') << value;
    return out.str();
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next word of text (a run of non-blanks after any blanks), taken off its front; empty when
// only blanks are left.
std::string_view next_word(std::string_view& text) {
    std::size_t start = 0;
    while (start < text.size() && is_blank(text[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && !is_blank(text[end])) {
        ++end;
    }
    const std::string_view word = text.substr(start, end - start);
    // Removes only through the end of the word, so the blanks after it are skipped by the next
    // call.
    text.remove_prefix(end);
    return word;
}

// A value from the file as it may be shown in a message: long ones are cut.
std::string shown(std::string_view text) {
    constexpr std::size_t longest = 40;
    // Values up to 40 characters are shown whole; longer ones keep their first 40 and get "...".
    return text.size() <= longest ? std::string(text) : std::string(text.substr(0, longest)) + "...";
}

// Reads the replay line by line, straight from the file's text; every complaint names the file
// and the line.
class Reader {
public:
    Reader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    [[noreturn]] void fail(const std::string& what) const {
        // line_number_ counts the last line read, so the message names the line being complained
        // about.
        throw ReplayError(name_ + ":" + std::to_string(line_number_) + ": " + what);
    }

    // The next line, which must start with the keyword and a blank; returns the rest.
    std::string_view field(const std::string& keyword) {
        // The quoted keyword names what was expected if the file ends here.
        const std::string_view line = next_line("\"" + keyword + "\"");
        // There must be a blank right after the keyword, so "map" alone or "mapx" fail; what
        // follows that blank may be empty, so emptiness is checked by callers such as the map
        // field.
        if (line.size() <= keyword.size() || line.compare(0, keyword.size(), keyword) != 0 ||
            line[keyword.size()] != ' ') {
            fail("expected \"" + keyword + "\"");
        }
        return line.substr(keyword.size() + 1);
    }

    // The next line without its line end (and every carriage return before it: a name read
    // from "x\r\r\n" must not keep one that its written line would lose).
    std::string_view next_line(const std::string& what) {
        if (at_end()) {
            throw ReplayError(name_ + ": truncated: the file ends where " + what + " should be");
        }
        // On a last line without a line end, find returns npos and min turns it into the text's
        // end.
        const std::size_t end = std::min(text_.find('\n', position_), text_.size());
        std::string_view line = text_.substr(position_, end - position_);
        // Skips the line end; position_ never passes the text's size, which bytes_left relies on.
        position_ = end == text_.size() ? end : end + 1;
        ++line_number_;
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return line;
    }

    // Decimal digits with an optional leading '-', nothing else: the number as the writer wrote it.
    long long number(std::string_view text, long long low, long long high) const {
        long long value = 0;
        const char* const end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // invalid_argument means no digits at all (also for a leading '+'); stop != end means
        // trailing text, as in "12x".
        if (error == std::errc::invalid_argument || stop != end) {
            fail("\"" + shown(text) + "\" is not a number");
        }
        // Values beyond long long come back as result_out_of_range and are reported as out of
        // range too.
        if (error != std::errc() || value < low || value > high) {
            fail(shown(text) + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
        }
        return value;
    }

    std::uint64_t hex_number(std::string_view text) const {
        // Only lowercase digits and at most 16 of them, so the value fits 64 bits and the
        // unchecked from_chars below cannot fail.
        if (text.empty() || text.size() > 16 ||
            text.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
            fail("\"" + shown(text) + "\" is not a 16-digit hex number");
        }
        std::uint64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value, 16);
        return value;
    }

    bool at_end() const { return position_ >= text_.size(); }
    std::size_t bytes_left() const { return text_.size() - position_; }

private:
    std::string_view text_;
    std::string name_;
    std::size_t position_ = 0;
    std::size_t line_number_ = 0; // of the line read last
};

ReplayPlayer parse_player(Reader& reader, int expected_id) {
    std::string_view rest = reader.field("player");
    const std::string_view id = next_word(rest);
    const std::string_view race = next_word(rest);
    // Player ids must run 0, 1, 2 and so on, in order.
    if (reader.number(id, 0, max_players - 1) != expected_id) {
        reader.fail("expected player " + std::to_string(expected_id));
    }
    BWAPI::Race parsed = BWAPI::Races::getRace(std::string(race));
    // Only the three playable races are accepted; any other result of getRace is rejected.
    if (parsed != BWAPI::Races::Protoss && parsed != BWAPI::Races::Terran && parsed != BWAPI::Races::Zerg) {
        reader.fail("unknown race \"" + shown(race) + "\"");
    }
    // The name is the rest of the line after leading blanks, inner spaces kept, so a name with
    // spaces is read back as written.
    while (!rest.empty() && is_blank(rest.front())) {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        reader.fail("a player needs a name");
    }
    return {std::string(rest), parsed};
}

sim::CommandKind command_kind(Reader& reader, std::string_view name) {
    for (const auto& entry : command_names) {
        if (name == entry.second) {
            return entry.first;
        }
    }
    // fail never returns, so no value follows.
    reader.fail("unknown command kind \"" + shown(name) + "\"");
}

sim::Command parse_command(Reader& reader, const Replay& replay, int previous_frame) {
    constexpr std::size_t fields = 8;
    std::string_view rest = reader.next_line("a command");
    std::array<std::string_view, fields> parts;
    std::size_t count = 0;
    // A ninth word raises count to 9 and stops, so too many and too few words fail the same check.
    for (std::string_view word = next_word(rest); !word.empty(); word = next_word(rest)) {
        if (count == fields) {
            ++count;
            break;
        }
        parts[count++] = word;
    }
    if (count != fields) {
        reader.fail("a command has 8 fields: frame player unit kind target x y type");
    }
    sim::Command command;
    // Frames may not go down from one command to the next and may not pass end_frame; the first
    // command's lower bound is 0.
    command.frame = static_cast<int>(reader.number(parts[0], previous_frame, replay.end_frame));
    command.player =
        static_cast<int>(reader.number(parts[1], 0, static_cast<long long>(replay.players.size()) - 1));
    command.kind = command_kind(reader, parts[3]);
    // Only a player leaving names no unit.
    const bool leave = command.kind == sim::CommandKind::Leave;
    // A Leave must carry unit -1; every other kind needs 0 to max_unit_id.
    command.unit = static_cast<int>(reader.number(parts[2], leave ? -1 : 0, leave ? -1 : max_unit_id));
    command.target_unit = static_cast<int>(reader.number(parts[4], -1, max_unit_id));
    // Coordinates are limited to plus or minus 2^30, which fits an int.
    command.x = static_cast<int>(reader.number(parts[5], -(1LL << 30), 1LL << 30));
    command.y = static_cast<int>(reader.number(parts[6], -(1LL << 30), 1LL << 30));
    // For example a Move accepts only type 0.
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
    const std::string_view version = reader.field(magic);
    // The version is read as a number first, so text such as "x" reports "not a number" rather
    // than a version mismatch.
    if (reader.number(version, 0, 1 << 30) != replay_format_version) {
        reader.fail("replay format version " + std::string(version) +
                    " is not supported (this host reads version " + std::to_string(replay_format_version) +
                    ")");
    }
    Replay replay;
    replay.map_file = std::string(reader.field("map"));
    if (replay.map_file.empty()) {
        reader.fail("no map file named");
    }
    replay.map_hash = std::string(reader.field("map_hash"));
    replay.seed = static_cast<std::uint64_t>(reader.number(reader.field("seed"), 0, (1LL << 62)));
    replay.frame_limit = static_cast<int>(reader.number(reader.field("frame_limit"), 1, max_frame_limit));
    // Between 1 and 8 players, read before the player lines that this count sizes.
    int players = static_cast<int>(reader.number(reader.field("players"), 1, max_players));
    for (int id = 0; id < players; ++id) {
        replay.players.push_back(parse_player(reader, id));
    }
    // end_frame cannot exceed frame_limit, and winner must be -1 or a declared player's index.
    replay.end_frame = static_cast<int>(reader.number(reader.field("end_frame"), 0, replay.frame_limit));
    replay.winner = static_cast<int>(reader.number(reader.field("winner"), -1, players - 1));
    replay.state_hash = reader.hex_number(reader.field("state_hash"));
    // A claimed count of 2^40 with 190 bytes left reserves only 190 / 19 = 10 slots; the loop then
    // fails as truncated once lines run out.
    const long long count = reader.number(reader.field("commands"), 0, 1LL << 40);
    // Room for the commands that the bytes left can hold, never more: the count is the file's.
    replay.commands.reserve(static_cast<std::size_t>(
        std::min<long long>(count, static_cast<long long>(reader.bytes_left() / shortest_command_line))));
    int previous_frame = 0;
    for (long long i = 0; i < count; ++i) {
        replay.commands.push_back(parse_command(reader, replay, previous_frame));
        previous_frame = replay.commands.back().frame;
    }
    // After exactly count commands, the next line must read "end", carriage returns removed.
    if (reader.next_line("\"end\"") != "end") {
        reader.fail("expected \"end\" after " + std::to_string(count) + " commands");
    }
    // Even an extra empty line after "end" is rejected.
    if (!reader.at_end()) {
        throw ReplayError(name + ": unexpected text after \"end\"");
    }
    return replay;
}

Replay read_replay(const std::string& path) {
    // Reading stops at max_replay_bytes, so an oversized file is refused without being read whole.
    const fileio::ReadResult read = fileio::read_regular_file(path, max_replay_bytes);
    if (!read.ok()) {
        throw ReplayError(path + ": " + read.reason);
    }
    return parse_replay(read.text, path);
}

void write_replay(const std::string& path, const Replay& replay) {
    // An empty result means the write succeeded; otherwise it holds the reason.
    const std::string failure = fileio::replace_file(path, format_replay(replay));
    if (!failure.empty()) {
        throw ReplayError(path + ": cannot be written: " + failure);
    }
}

bool is_replay_file(const std::string& name) {
    // Only the extension counts, compared case-sensitively, so ".REP" does not match.
    return std::filesystem::path(name).extension() == ".rep";
}

} // namespace runner
