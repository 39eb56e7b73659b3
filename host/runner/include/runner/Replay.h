#pragma once
// The host's replay files: everything needed to re-simulate a game. The format is documented in
// host/runner/README.md.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <sim/SimGame.h>

namespace runner {

// A replay file that cannot be read or written; the message names the file (and the line).
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int replay_format_version = 1;

struct ReplayPlayer {
    std::string name;
    BWAPI::Race race;
};

struct Replay {
    std::string map_file; // as the configuration named it, relative to the game folder
    std::string map_hash; // the map's content hash, to refuse a changed map
    std::uint64_t seed = 1;
    int frame_limit = 0;
    std::vector<ReplayPlayer> players;  // by player id; the neutral player is not listed
    int end_frame = 0;                  // the frame the game ended at
    int winner = -1;                    // player id, or -1 for none
    std::uint64_t state_hash = 0;       // SimGame::state_hash() when the game ended
    std::vector<sim::Command> commands; // every accepted command, in order
};

void write_replay(const std::string& path, const Replay& replay);
Replay read_replay(const std::string& path);
// The text of a replay file, and back; `name` is used in error messages.
std::string format_replay(const Replay& replay);
Replay parse_replay(const std::string& text, const std::string& name);

} // namespace runner
