/*
 * Turns the folder's state record into text and back, reads the list of done replays, and escapes
 * names so that a tab or line break inside one cannot split a line. format_folder_state writes the
 * heading, then last_game, an optional last_seed, last_replay and one replay_claim line per claim.
 * parse_folder_state reads that back through StateLines, which counts lines so that every error
 * names the file and the line. Done-replay lines are "PLUGIN<tab>REPLAY", both escaped, and
 * done_replays keeps only those of the plug-in asked about.
 */
#include <runner/FolderState.h>

#include <charconv>
#include <limits>
#include <sstream>

namespace runner {

namespace {

// The first line of every state file; parse_folder_state rejects any text whose first line
// differs.
const char* const state_heading = "gamehost-series 1";

// Reads the lines of the state file in order, each "key value", and tells where an error lies.
class StateLines {
public:
    StateLines(const std::string& text, std::string name) : in_(text), name_(std::move(name)) {}

    bool next() {
        if (!std::getline(in_, line_)) {
            return false;
        }
        ++number_;
        return true;
    }
    const std::string& line() const { return line_; }

    [[noreturn]] void fail(const std::string& what) const {
        throw FolderStateError(name_ + ":" + std::to_string(number_) + ": " + what);
    }

    // The line "KEY VALUE" taken apart at its first blank.
    std::pair<std::string, std::string> key_and_value() const {
        // Only the first blank splits, so a value may itself hold blanks, as a replay claim's "PID
        // NAME" does.
        const auto blank = line_.find(' ');
        if (blank == std::string::npos) {
            fail("expected \"key value\", not \"" + line_ + "\"");
        }
        return {line_.substr(0, blank), line_.substr(blank + 1)};
    }

    template <typename Number>
    Number number(const std::string& text, Number low) const {
        Number value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first non-digit without failing, so the end check is what
        // rejects "12x"; "-1" parses for int but falls below low, and too large a value gives
        // result_out_of_range.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low) {
            fail("\"" + text + "\" is not a whole number from " + std::to_string(low) + " to " +
                 std::to_string(std::numeric_limits<Number>::max()));
        }
        return value;
    }

private:
    std::istringstream in_;
    std::string name_;
    std::string line_;
    int number_ = 0;
};

ReplayClaim parse_claim(const StateLines& lines, const std::string& value) {
    const auto blank = value.find(' ');
    if (blank == std::string::npos) {
        lines.fail("a replay claim is \"replay_claim PID NAME\"");
    }
    ReplayClaim claim;
    // A process number below 1 fails; the name must unescape to something non-empty, so "a\\" or
    // an empty name fails too.
    claim.process = lines.number<pid_t>(value.substr(0, blank), 1);
    const std::optional<std::string> replay = unescape_name(value.substr(blank + 1));
    if (!replay || replay->empty()) {
        lines.fail("the replay's name \"" + value.substr(blank + 1) + "\" is not a name this file holds");
    }
    claim.replay = *replay;
    return claim;
}

} // namespace

std::string format_folder_state(const FolderState& state) {
    // The keys are written in a fixed order, and last_seed is left out when there is none, so
    // parsing leaves the optional unset.
    std::string text = std::string(state_heading) + "\nlast_game " + std::to_string(state.last_game) + "\n";
    if (state.last_seed) {
        text += "last_seed " + std::to_string(*state.last_seed) + "\n";
    }
    text += "last_replay " + std::to_string(state.last_replay) + "\n";
    for (const ReplayClaim& claim : state.replay_claims) {
        // The name is escaped so that one holding a line break still stays on its own line.
        text += "replay_claim " + std::to_string(claim.process) + " " + escape_name(claim.replay) + "\n";
    }
    return text;
}

FolderState parse_folder_state(const std::string& text, const std::string& name) {
    StateLines lines(text, name);
    if (!lines.next() || lines.line() != state_heading) {
        lines.fail(std::string("expected the first line \"") + state_heading + "\"");
    }
    FolderState state;
    std::set<std::string> seen;
    while (lines.next()) {
        const auto [key, value] = lines.key_and_value();
        // Only replay_claim may repeat; a second last_game, last_seed or last_replay line is an
        // error.
        if (key != "replay_claim" && !seen.insert(key).second) {
            lines.fail("a second line " + key);
        }
        if (key == "last_game") {
            state.last_game = lines.number<int>(value, 0);
        } else if (key == "last_seed") {
            state.last_seed = lines.number<std::uint64_t>(value, 0);
        } else if (key == "last_replay") {
            state.last_replay = lines.number<int>(value, 0);
        } else if (key == "replay_claim") {
            state.replay_claims.push_back(parse_claim(lines, value));
        } else {
            lines.fail("unknown key \"" + key + "\"");
        }
    }
    // last_seed may be missing, but a file without last_game or last_replay fails here.
    if (!seen.count("last_game") || !seen.count("last_replay")) {
        lines.fail("the file ends before its last_game and last_replay lines");
    }
    return state;
}

std::string done_replay_line(const std::string& plugin, const std::string& replay) {
    return escape_name(plugin) + "\t" + escape_name(replay) + "\n";
}

std::set<std::string> done_replays(const std::string& text, const std::string& plugin) {
    std::set<std::string> done;
    std::size_t start = 0;
    // Only lines ended by '\n' are read, so a last line without one is skipped; lines without a
    // tab or with bad escapes are skipped too, not failed.
    for (auto end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        const std::optional<std::string> watcher = unescape_name(line.substr(0, tab));
        const std::optional<std::string> replay = unescape_name(line.substr(tab + 1));
        if (watcher && replay && *watcher == plugin) {
            done.insert(*replay);
        }
    }
    return done;
}

std::string escape_name(const std::string& name) {
    std::string text;
    // A backslash is doubled, so a name holding a backslash then "t" becomes "\\\\t" and unescapes
    // back to the same name, not to a tab.
    for (char c : name) {
        switch (c) {
        case '\\':
            text += "\\\\";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\n':
            text += "\\n";
            break;
        default:
            text += c;
        }
    }
    return text;
}

std::optional<std::string> unescape_name(const std::string& text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            name += text[i];
            continue;
        }
        // A backslash at the very end, as in "a\\", has nothing to escape and makes the whole text
        // invalid.
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case '\\':
            name += '\\';
            break;
        case 't':
            name += '\t';
            break;
        case 'r':
            name += '\r';
            break;
        case 'n':
            name += '\n';
            break;
        // Any escape other than the four written by escape_name, e.g. "\\x", makes the text
        // invalid.
        default:
            return std::nullopt;
        }
    }
    return name;
}

} // namespace runner
