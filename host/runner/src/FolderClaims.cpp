/*
 * Claims a game or replay number from the folder record that gamehost processes share, then either
 * keeps what the play left or gives the claim back. claim works under the folder lock: it drops
 * claims of ended processes, lets the chooser pick among replays not taken or done, and records
 * the number, the seed and, for a replay, a claim by this process. keep_game saves the replay file
 * and appends a games row. keep_replay appends a replays row, marks the replay done when asked,
 * and ends the claim. abandon undoes the claim and deletes its screen files. Each later step takes
 * the lock again and rereads the state, which other processes may have changed.
 */
#include "FolderClaims.h"

#include <algorithm>

#include <unistd.h>

#include <fileio/NewFile.h>
#include <fileio/Process.h>
#include <fileio/Temporaries.h>
#include <runner/GameTables.h>
#include <runner/Interruption.h>
#include <runner/Replay.h>
#include <runner/Series.h>

namespace runner {

namespace fs = std::filesystem;

namespace {

// Names a game's replay may take: "x-3.rep", then "x-3-2.rep", "x-3-3.rep", ...
constexpr int max_replay_copies = 100000;

// A claim is void when its process is gone, and so is one of this process: it plays nothing
// while it claims, so such a claim was left by an earlier process of the same id.
bool claim_is_live(const ReplayClaim& claim) {
    return claim.process != ::getpid() && fileio::process_is_running(claim.process);
}

// Drops the void claims; true when there were any.
bool drop_void_claims(FolderState& state) {
    const auto before = state.replay_claims.size();
    state.replay_claims.erase(std::remove_if(state.replay_claims.begin(), state.replay_claims.end(),
                                             [](const ReplayClaim& claim) { return !claim_is_live(claim); }),
                              state.replay_claims.end());
    return state.replay_claims.size() != before;
}

} // namespace

FolderClaims::FolderClaims(fs::path game_dir, const Console& console)
    : game_dir_(std::move(game_dir)), console_(console), folder_(game_dir_, console) {}

std::string FolderClaims::label(const Claim& claim) const {
    return PlayName{claim.replay, claim.number}.label();
}

std::optional<Claim> FolderClaims::claim(const std::string& plugin, std::optional<std::uint64_t> run_seed,
                                         const Chooser& choose) {
    const SeriesFolder::Lock lock = folder_.lock();
    FolderState state = folder_.read_state(lock);
    // changed is true when void claims were dropped, so the cleaned record is written back even
    // when nothing is chosen.
    bool changed = drop_void_claims(state);
    UnavailableReplays unavailable;
    // Replays under a live claim of another process are offered to the chooser as taken.
    for (const ReplayClaim& claim : state.replay_claims) {
        unavailable.taken.insert(claim.replay);
    }
    if (!plugin.empty()) {
        unavailable.done = folder_.done_replays(lock, plugin);
    }
    // The seed is the run's seed when given, else one past the folder's last seed, else 1.
    // Example: last_seed 41 gives 42.
    const std::uint64_t next_seed = run_seed ? *run_seed : state.last_seed ? *state.last_seed + 1 : 1;
    std::optional<std::string> chosen = choose(unavailable, next_seed);
    std::optional<Claim> claim;
    if (chosen) {
        // The chosen file's kind decides the claim. A replay gets the next replay number and a
        // claim by this process, but no seed. A game gets the next game number and the seed, with
        // the previous last seed kept in seed_before for give_back.
        claim = Claim{is_replay_file(*chosen), 0, *chosen, 0, std::nullopt};
        if (claim->replay) {
            claim->number = ++state.last_replay;
            state.replay_claims.push_back({::getpid(), *chosen});
        } else {
            claim->number = ++state.last_game;
            claim->seed = next_seed;
            claim->seed_before = state.last_seed;
            state.last_seed = next_seed;
        }
        changed = true;
    }
    if (changed) {
        folder_.write_state(lock, state);
    }
    return claim;
}

void FolderClaims::give_back(const Claim& claim) {
    try {
        const SeriesFolder::Lock lock = folder_.lock_through_signals();
        FolderState state = folder_.read_state(lock);
        // A number and seed are taken back only when nothing was claimed after them. If another
        // process took game 13 after this game 12, last_game stays 13.
        if (claim.replay && state.last_replay == claim.number) {
            --state.last_replay;
        }
        if (!claim.replay && state.last_game == claim.number && state.last_seed == claim.seed) {
            --state.last_game;
            state.last_seed = claim.seed_before;
        }
        end_claim(state, claim);
        folder_.write_state(lock, state);
    } catch (const std::exception& e) {
        console_.warning(label(claim) + ": its claim could not be given back: " + e.what());
    }
}

// Removes only this process's claim on the file; another process's claim on the same replay stays.
void FolderClaims::end_claim(FolderState& state, const Claim& claim) {
    if (!claim.replay) {
        return;
    }
    auto& claims = state.replay_claims;
    claims.erase(std::remove_if(claims.begin(), claims.end(),
                                [&](const ReplayClaim& held) {
                                    return held.process == ::getpid() && held.replay == claim.file;
                                }),
                 claims.end());
}

void FolderClaims::abandon(const Claim& claim, const fs::path& screen_folder, const std::string& file_stem) {
    give_back(claim);
    if (screen_folder.empty()) {
        return;
    }
    // The number was this process's alone, and so are the files named after it.
    std::error_code error;
    // Deletes the stem's log and its frame pictures. Example: stem "game-12" removes game-12.log
    // and game-12-frame-500.png, but not game-120.log. A listing error ends the loop silently.
    for (fs::directory_iterator entry(screen_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const bool log = name == file_stem + ".log";
        const bool picture = name.rfind(file_stem + "-frame-", 0) == 0 && entry->path().extension() == ".png";
        std::error_code ignored;
        if (log || picture) {
            fs::remove(entry->path(), ignored);
        }
    }
}

// The Lock parameter only shows that the folder lock is held while a free name is chosen. An empty
// save_replay means no file and an empty replay name in the row. create_new_file tries
// name_for(1), name_for(2), and so on up to max_replay_copies. When it fails, failed is set, yet
// the caller still writes the row, with an empty name.
std::string FolderClaims::save_replay(const SeriesFolder::Lock&, const Claim& claim, const GameResult& result,
                                      const HostConfig& config, bool& failed) {
    if (config.save_replay.empty()) {
        return "";
    }
    const auto name_for = [&](int copy) {
        return replay_file_name(game_dir_, config.save_replay, result.map_file, claim.seed, claim.number,
                                copy)
            .string();
    };
    const fs::path first = name_for(1);
    std::error_code ignored;
    fs::create_directories(first.parent_path(), ignored);
    // Stale temporaries in the replay folder are removed once per folder for this object, passing
    // the patterns of what is written there.
    clean_up(first.parent_path(), {"*.rep", first.filename().string()});
    const fileio::NewFileResult saved =
        fileio::create_new_file(format_replay(result.replay), name_for, max_replay_copies);
    if (saved.status != fileio::NewFileStatus::created) {
        console_.error(label(claim) + ": its replay cannot be saved: " + saved.reason);
        failed = true;
        return "";
    }
    if (!console_.quiet()) {
        console_.out << label(claim) << ": replay " << saved.path << '\n';
    }
    return saved.path;
}

bool FolderClaims::keep_game(const Claim& claim, const GameResult& result, const HostConfig& config,
                             const std::string& opponent) {
    bool failed = false;
    try {
        const SeriesFolder::Lock lock = folder_.lock_through_signals();
        const std::string replay = save_replay(lock, claim, result, config, failed);
        // The file and the row share one hold of the lock, so the row names the file just created.
        folder_.append_row(lock, games_table, games_table_header(),
                           games_table_row(claim.number, result, opponent, replay));
    } catch (const std::exception& e) {
        console_.error(label(claim) + ": its row of " + games_table + " cannot be added: " + e.what());
        failed = true;
    }
    return !failed;
}

bool FolderClaims::keep_replay(const Claim& claim, const GameResult& result, const std::string& plugin,
                               bool done) {
    bool kept = true;
    try {
        const SeriesFolder::Lock lock = folder_.lock_through_signals();
        // The row is added before the done mark, so a failed row throws past the mark and the
        // replay is not marked done. Either way, the claim is then ended under a lock of its own.
        folder_.append_row(lock, replays_table, replays_table_header(),
                           replays_table_row(claim.number, result));
        if (done) {
            folder_.add_done_replay(lock, plugin, claim.file);
        }
    } catch (const std::exception& e) {
        console_.error(label(claim) + ": what it left cannot be kept: " + e.what());
        kept = false;
    }
    end(claim);
    return kept;
}

void FolderClaims::end(const Claim& claim) {
    // Only a replay holds a claim in the record; a game's number needs no ending.
    if (!claim.replay) {
        return;
    }
    try {
        const SeriesFolder::Lock lock = folder_.lock_through_signals();
        FolderState state = folder_.read_state(lock);
        end_claim(state, claim);
        folder_.write_state(lock, state);
    } catch (const std::exception& e) {
        console_.warning(label(claim) + ": its claim could not be ended: " + e.what());
    }
}

// cleaned_folders_ holds normalized paths, so each folder is cleaned at most once during this
// object's life.
void FolderClaims::clean_up(const fs::path& folder, const std::vector<std::string>& written_there) {
    const std::string name = folder.lexically_normal().string();
    if (!cleaned_folders_.insert(name).second) {
        return;
    }
    for (const std::string& file : fileio::remove_stale_temporaries(name, written_there)) {
        console_.warning("removed " + file + ", a temporary file left by a process that is gone");
    }
}

} // namespace runner
