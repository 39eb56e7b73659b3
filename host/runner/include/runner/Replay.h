#pragma once
// The host's replay files: everything needed to re-simulate a game. The format is documented in
// host/runner/README.md.
#include <cstddef>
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
// The largest replay file read: five times the largest game's replay seen (13 MB); a larger
// file is refused before it is read.
constexpr std::size_t max_replay_bytes = std::size_t(64) << 20;
// The largest frame limit a replay may name, the same as gamehost's --frames.
constexpr int max_frame_limit = 1 << 30;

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

// A replay file is named "*.rep"; any other file the configuration names is a map.
bool is_replay_file(const std::string& name);

void write_replay(const std::string& path, const Replay& replay);
// Reads a replay file whole: a regular file of at most max_replay_bytes. Throws ReplayError
// naming the file, and the line where its text is wrong.
Replay read_replay(const std::string& path);
// The text of a replay file, and back; `name` is used in error messages.
std::string format_replay(const Replay& replay);
Replay parse_replay(const std::string& text, const std::string& name);

} // namespace runner
