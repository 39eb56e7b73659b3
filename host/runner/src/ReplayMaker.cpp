/*
 * Makes replays without a plug-in. record_computer_game fills every slot from the given players
 * and plays a whole game, returning the replay play_game records. scripted_replay builds a header
 * with no commands and plays it once to learn the final frame and state hash. Both run on a
 * SilentConsole, whose output goes to discarded string streams.
 */
#include <runner/ReplayMaker.h>

#include <sstream>

#include <runner/GamePlay.h>

namespace runner {

namespace {

// Runs quietly: these games are made for files, not for people.
struct SilentConsole {
    SilentConsole() { console.options.quiet = true; }
    // Declared before console so both streams exist when console is built from them, as members
    // are initialised in declaration order.
    std::ostringstream out, err;
    Console console{out, err};
};

} // namespace

Replay record_computer_game(const sim::Map& map, const std::string& map_file,
                            const std::vector<ReplayPlayer>& players, opponent::Style style,
                            std::uint64_t seed, int frame_limit) {
    std::vector<PlayerSlot> slots;
    for (const ReplayPlayer& player : players) {
        slots.push_back({player.name, player.race, false});
    }
    GameSettings settings;
    settings.seed = seed;
    settings.frame_limit = frame_limit;
    settings.style = style;
    SilentConsole silent;
    return play_game(map, map_file, slots, nullptr, settings, silent.console).replay;
}

Replay scripted_replay(const sim::Map& map, const std::string& map_file,
                       const std::vector<ReplayPlayer>& players, int end_frame, int winner,
                       std::uint64_t seed) {
    Replay replay;
    replay.map_file = map_file;
    replay.map_hash = map.content_hash();
    replay.seed = seed;
    // One above end_frame, so end_frame stays within the 0 to frame_limit range that parse_replay
    // accepts, even when end_frame is 0.
    replay.frame_limit = end_frame + 1;
    replay.players = players;
    replay.end_frame = end_frame;
    replay.winner = winner;
    // The final state is whatever the simulation reaches; play it once to learn it.
    SilentConsole silent;
    GameResult result = play_replay(replay, map, "scripted.rep", nullptr, silent.console);
    // The frame the game actually ended on replaces the requested one, as the play may stop
    // earlier.
    replay.end_frame = result.frames;
    replay.state_hash = result.state_hash;
    return replay;
}

} // namespace runner
