/*
 * Turns the host's arguments into a CommandLine. That is either the analyze action with its one
 * map file, or a walk over the options that fills the series and report settings and may ask for
 * help. Each bad value or unknown argument throws UsageError, naming the option and the text
 * given. Single numbers go through parse_number. Lists go through parse_list, which checks every
 * item against the same bounds. usage_text returns the help text.
 */
#include <runner/CommandLine.h>

#include <limits>

namespace runner {

namespace {

// The whole text must be the number: stoll's count of used characters must equal the length, so
// "12x" and "" fail. stoll's exceptions for non-numbers and out-of-range values become the same
// UsageError. stoll skips leading whitespace and accepts a sign, so " 12" and "+12" pass.
long long parse_number(const std::string& option, const std::string& text, long long low, long long high) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < low || value > high) {
        throw UsageError(option + " needs a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + text + "\"");
    }
    return value;
}

// "A,B,C": whole numbers, each from low to high.
std::vector<long long> parse_list(const std::string& option, const std::string& text, long long low,
                                  long long high) {
    std::vector<long long> values;
    std::size_t start = 0;
    while (true) {
        // With no comma left, comma is npos and substr takes the rest. An empty item, as in "1,,2"
        // or a trailing comma, fails in parse_number.
        std::size_t comma = text.find(',', start);
        values.push_back(parse_number(option, text.substr(start, comma - start), low, high));
        if (comma == std::string::npos) {
            return values;
        }
        start = comma + 1;
    }
}

TimeLimits parse_time_limits(const std::string& option, const std::string& text) {
    // Each limit must be from 1 to 10^9 ms. Example: "55,1000,10000" sets the three limits'
    // milliseconds in that order, and "55,1000" is refused for its count.
    std::vector<long long> values = parse_list(option, text, 1, 1000000000);
    if (values.size() != 3) {
        throw UsageError(option + " needs three limits in milliseconds, as in 55,1000,10000, not \"" + text +
                         "\"");
    }
    // Starts from tournament_time_limits, so each limit keeps its other fields and only its
    // milliseconds change.
    TimeLimits limits = tournament_time_limits;
    for (std::size_t i = 0; i < 3; ++i) {
        limits[i].milliseconds = static_cast<double>(values[i]);
    }
    return limits;
}

} // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::size_t i = 0;
    // analyze counts only as the first argument, and then with exactly one more. After options it
    // is an unknown argument.
    if (!arguments.empty() && arguments[0] == "analyze") {
        if (arguments.size() != 2) {
            throw UsageError("analyze takes exactly one map file");
        }
        line.action = CommandLine::Action::Analyze;
        line.analyze_map = arguments[1];
        return line;
    }
    // value moves i onto the option's value, so the loop's ++i lands on the next option. An option
    // given last with no value throws.
    auto value = [&](const std::string& option) -> const std::string& {
        if (i + 1 >= arguments.size()) {
            throw UsageError(option + " needs a value");
        }
        return arguments[++i];
    };
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // --help does not stop the walk: later arguments are still parsed and can still throw.
            line.action = CommandLine::Action::Help;
        } else if (argument == "--game-dir") {
            line.series.game_dir = value(argument);
        } else if (argument == "--games") {
            // Options other than --screenshot keep the last value when given more than once.
            line.series.games = static_cast<int>(parse_number(argument, value(argument), 1, 1000000000));
        } else if (argument == "--seed") {
            // The seed may be from 0 to 2^52.
            line.series.seed =
                static_cast<std::uint64_t>(parse_number(argument, value(argument), 0, 1LL << 52));
        } else if (argument == "--frames") {
            line.series.frame_limit = static_cast<int>(parse_number(argument, value(argument), 1, 1 << 30));
        } else if (argument == "--opponent") {
            const std::string& style = value(argument);
            auto parsed = opponent::parse_style(style);
            if (!parsed) {
                throw UsageError("--opponent is passive or attack, not \"" + style + "\"");
            }
            line.series.style = *parsed;
        } else if (argument == "--quiet") {
            line.report.quiet = true;
        } else if (argument == "--screen") {
            line.report.screen_on_console = true;
        } else if (argument == "--screenshot") {
            // Frames from every --screenshot gather into one set, so duplicates count once.
            // Example: "--screenshot 100,200 --screenshot 200" gives {100, 200}.
            for (long long frame : parse_list(argument, value(argument), 0, 1 << 30)) {
                line.report.screenshots.frames.insert(static_cast<int>(frame));
            }
        } else if (argument == "--screenshot-every") {
            line.report.screenshots.interval =
                static_cast<int>(parse_number(argument, value(argument), 1, 1 << 30));
        } else if (argument == "--time-rule") {
            line.series.time_rule = true;
        } else if (argument == "--time-limits") {
            line.report.time_limits = parse_time_limits(argument, value(argument));
        } else {
            // Anything else is refused, including any bare argument that is not an option.
            throw UsageError("unknown argument \"" + argument + "\"");
        }
    }
    return line;
}

// The defaults named here are those of SeriesOptions: a frame limit of 86400 and the attacking
// style. The exit codes listed are Series.h's: 0, 1, 2, and 128 plus the signal.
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
           "  --games N             play at most N games and replays (together)\n"
           "  --seed S              seed of the run's first game; its N-th game plays with S + N - 1\n"
           "                        (default: the seed after the last game of the game folder)\n"
           "  --frames N            frame limit: a game still running then ends with no winner\n"
           "                        (default 86400)\n"
           "  --opponent STYLE      the built-in computer player: passive (mines and builds) or\n"
           "                        attack (builds an army and attacks; the default)\n"
           "  --quiet               print only result, time and series lines, warnings and errors\n"
           "  --screen              print the plug-ins' screen messages ([FRAME] text) instead of\n"
           "                        writing them to screen/game-N.log (replay-N.log for a replay)\n"
           "                        in the game folder\n"
           "  --screenshot F[,F..]  write a picture of the game screen at these frames:\n"
           "                        screen/game-N-frame-F.png (replay-N-frame-F.png): the whole map\n"
           "                        with every unit and what the plug-in drew on it that frame, and\n"
           "                        beside it the screen with the plug-in's text, enlarged; may be\n"
           "                        given more than once\n"
           "  --screenshot-every N  ... and every N frames\n"
           "  --time-rule           the tournament rule: a plug-in with 320 frames over 55 ms, 10\n"
           "                        over 1 s or 1 over 10 s loses the game (frames from 10 on)\n"
           "  --time-limits A,B,C   the three limits in milliseconds (default 55,1000,10000)\n"
           "  --help                print this text\n"
           "\n"
           "analyze MAP prints the terrain analysis of a map file.\n"
           "\n"
           "Games and replays are numbered apart, each on from the last of the game folder, which\n"
           "other gamehosts may share. Each game ends with the line\n"
           "  game N: seed=SEED map=FILE winner=NAME frames=F game_seconds=S\n"
           "and each replay with\n"
           "  replay N: REPLAY map=FILE winner=NAME frames=F game_seconds=S\n"
           "(S: the game's length in game time, 42 ms a frame), with a note in brackets when a\n"
           "player left or lost on time; with a plug-in, then the line game N: time ms p50=..\n"
           "p99=.. p99.9=.. max=.. over55ms=.. over1s=.. over10s=.. onStart=.. onEnd=.. (the\n"
           "plug-in's measured time; a frame's time is the sum of its callbacks in that frame).\n"
           "Each game and replay adds a row to games.csv or replays.csv in the game folder.\n"
           "The series ends with: series over after N games (N replays): WHY\n"
           "STARCRAFT_LOCATION is set to the game folder when it is unset.\n"
           "SIGINT or SIGTERM gives up the game in progress unkept and ends the series.\n"
           "Exit codes: 0 every game ran, 1 setup error (configuration, AI library, map, replay)\n"
           "or a game that could not be kept, 2 usage error, 130 SIGINT, 143 SIGTERM.\n";
}

} // namespace runner
