#include <runner/CommandLine.h>

#include <limits>

namespace runner {

namespace {

long long parse_number(const std::string& option, const std::string& text, long long low, long long high) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < low || value > high)
        throw UsageError(option + " needs a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

} // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::size_t i = 0;
    if (!arguments.empty() && arguments[0] == "analyze") {
        if (arguments.size() != 2)
            throw UsageError("analyze takes exactly one map file");
        line.action = CommandLine::Action::Analyze;
        line.analyze_map = arguments[1];
        return line;
    }
    auto value = [&](const std::string& option) -> const std::string& {
        if (i + 1 >= arguments.size())
            throw UsageError(option + " needs a value");
        return arguments[++i];
    };
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::Help;
        } else if (argument == "--game-dir") {
            line.series.game_dir = value(argument);
        } else if (argument == "--games") {
            line.series.games = static_cast<int>(parse_number(argument, value(argument), 1, 1000000000));
        } else if (argument == "--seed") {
            line.series.seed =
                static_cast<std::uint64_t>(parse_number(argument, value(argument), 0, 1LL << 52));
        } else if (argument == "--frames") {
            line.series.frame_limit = static_cast<int>(parse_number(argument, value(argument), 1, 1 << 30));
        } else if (argument == "--opponent") {
            const std::string& style = value(argument);
            auto parsed = opponent::parse_style(style);
            if (!parsed)
                throw UsageError("--opponent is passive or attack, not \"" + style + "\"");
            line.series.style = *parsed;
        } else if (argument == "--quiet") {
            line.quiet = true;
        } else {
            throw UsageError("unknown argument \"" + argument + "\"");
        }
    }
    return line;
}

std::string usage_text() {
    return "usage: gamehost [options]\n"
           "       gamehost analyze MAP\n"
           "\n"
           "Plays games and replays in a game folder as its bwapi-data/bwapi.ini says, reading the file\n"
           "again before every game: ai (the AI library; empty: only built-in players), auto_menu (OFF:\n"
           "stop after the current game), map (a map or .rep replay file, or a wildcard pattern),\n"
           "mapiteration (SEQUENCE or RANDOM), race, enemy_count, enemy_race, save_replay.\n"
           "\n"
           "options:\n"
           "  --game-dir DIR        the game folder (default: the working folder)\n"
           "  --games N             play at most N games\n"
           "  --seed S              seed of the first game; game N plays with S + N - 1 (default 1)\n"
           "  --frames N            frame limit: a game still running then ends with no winner\n"
           "                        (default 86400)\n"
           "  --opponent STYLE      the built-in computer player: passive (mines and builds) or\n"
           "                        attack (builds an army and attacks; the default)\n"
           "  --quiet               print only result lines and errors\n"
           "  --help                print this text\n"
           "\n"
           "analyze MAP prints the terrain analysis of a map file.\n"
           "\n"
           "Each game ends with the line: game N: map=FILE winner=NAME frames=N seconds=S\n"
           "Exit codes: 0 every game ran, 1 setup error (configuration, AI library, map, replay),\n"
           "2 usage error.\n";
}

} // namespace runner
