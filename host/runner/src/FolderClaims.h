#pragma once
// What a series claims in its game folder, each step under the folder's lock: the next game
// (its number and seed) or a replay (its number, and the replay itself, so that no other
// process plays it); once it was played, what it leaves: its replay file, its table row and,
// for a replay that a plug-in saw to its end, its line in the list of done replays. A game or
// replay that was not played gives its claim back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <runner/Console.h>
#include <runner/GamePlay.h>
#include <runner/HostConfig.h>
#include <runner/SeriesFolder.h>

namespace runner {

struct Claim {
    bool replay = false;
    int number = 0;   // the folder's game or replay number
    std::string file; // the map or replay file, as the configuration's pattern found it
    // A game's seed, and the folder's last one before it (given back with the number).
    std::uint64_t seed = 0;
    std::optional<std::uint64_t> seed_before;
};

// The replays of the pattern that a series may not play now.
struct UnavailableReplays {
    std::set<std::string> taken; // another process plays them
    std::set<std::string> done;  // the plug-in saw them to their end
};

class FolderClaims {
public:
    FolderClaims(std::filesystem::path game_dir, const Console& console);

    // Chooses the file to play, told what is unavailable and the seed of the next game; none
    // when nothing is left.
    using Chooser =
        std::function<std::optional<std::string>(const UnavailableReplays&, std::uint64_t next_seed)>;

    // Under the lock: asks `choose` and claims what it chose. The next game's seed is
    // `run_seed` when given, else the one after the folder's last. Replays done are those kept
    // under the name `plugin` (none when it is empty). Claims of processes that are gone are
    // void and dropped. Throws Interrupted or FolderError.
    std::optional<Claim> claim(const std::string& plugin, std::optional<std::uint64_t> run_seed,
                               const Chooser& choose);

    // A game or replay not played gives its claim back: the replay becomes free again, and the
    // number (and a game's seed) goes back to the folder when no later one was handed out since.
    // Never throws; what fails is warned about.
    void give_back(const Claim& claim);
    // Ends a replay's claim, keeping its number taken: the replay is free again for another
    // process or a later run. Nothing for a game. Never throws.
    void end(const Claim& claim);
    // A game or replay given up at a signal: its claim goes back, and its screen log and
    // pictures ("STEM.log", "STEM-frame-F.png" in the screen folder) are removed.
    void abandon(const Claim& claim, const std::filesystem::path& screen_folder,
                 const std::string& file_stem);

    // Keeps what a game that ended leaves: its replay file (under the first free name, in one
    // step) and its row of games.csv. False when any of it could not be kept (said on standard
    // error).
    bool keep_game(const Claim& claim, const GameResult& result, const HostConfig& config,
                   const std::string& opponent);
    // Keeps what a replay that ended leaves: its row of replays.csv, and when `done` its line
    // in the list of done replays of `plugin`; its claim ends. False as above.
    bool keep_replay(const Claim& claim, const GameResult& result, const std::string& plugin, bool done);

    // A run killed in the middle of a write leaves its temporary file: removes, once a run for
    // each folder, those of the named files whose writer is gone, and warns about each.
    void clean_up(const std::filesystem::path& folder, const std::vector<std::string>& written_there);

private:
    // Saves the game's replay; its path, or empty when none was to be saved or it failed.
    std::string save_replay(const SeriesFolder::Lock& lock, const Claim& claim, const GameResult& result,
                            const HostConfig& config, bool& failed);
    // Takes this process's claim of the replay out of the record.
    static void end_claim(FolderState& state, const Claim& claim);
    std::string label(const Claim& claim) const;

    std::filesystem::path game_dir_;
    const Console& console_;
    SeriesFolder folder_;
    std::set<std::string> cleaned_folders_;
};

} // namespace runner
