#pragma once
// The play benchmark's command line: which games to play and what to print besides the tables.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <opponent/ComputerPlayer.h>

namespace playbench {

// A command line that cannot be used; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlayOptions {
    std::vector<std::uint64_t> seeds;    // default 1 to 20
    std::vector<std::string> maps;       // map files; default every maps/*.map that ships
    std::vector<opponent::Style> styles; // default both built-in styles, attacking first
    int jobs = 4;                        // games played at the same time
    int frame_limit = 86400;             // the host's default
    std::string cases;                   // a case base to play with instead of the shipped one
    std::string keep;                    // folder that keeps every game's folder; empty: none kept
    int timeline = 0;                    // print each game's course every this many frames; 0: no
    bool help = false;
    // scripts/bench hands its arguments to every program: a --benchmark_filter that does not
    // match "Play" means another benchmark was asked for, and no game is played.
    bool filtered_out = false;
};

// Reads the arguments (without the program name). `project` is the source folder: the maps and
// the game folder template come from there.
PlayOptions parse_play_options(const std::vector<std::string>& args, const std::string& project);

// "1-20" or "3,5,9-11": the seeds listed; throws UsageError for anything else.
std::vector<std::uint64_t> parse_seeds(const std::string& text);

std::string play_usage();

} // namespace playbench
