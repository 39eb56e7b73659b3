#pragma once
// The game folder as the gamehost processes playing in it share it. Everything a game or a
// replay leaves there is claimed under the folder's lock ("series.state.lock"): its number and
// seed ("series.state"), its replay file, its row of the tables ("games.csv", "replays.csv") and,
// for a replay that a plug-in saw to its end, its line in "replays.done". The lock is held only
// for such short steps, never while a game is played.
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include <fileio/FileLock.h>
#include <runner/Console.h>
#include <runner/FolderState.h>

namespace runner {

// The folder's record cannot be used (its lock, state, tables or list of done replays); the
// message names the file.
class FolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SeriesFolder {
public:
    static constexpr const char* state_file = "series.state";
    static constexpr const char* done_file = "replays.done";

    SeriesFolder(std::filesystem::path game_dir, const Console& console);

    // Holds the folder's lock for its lifetime; the functions below that take one work only
    // while it is held.
    class Lock {
    public:
        Lock(const std::string& path, const Console& console, bool through_signals);

    private:
        std::optional<fileio::FileLock> lock_;
    };

    // Waits for the folder's lock, saying on standard error that it waits and for which file.
    // Throws Interrupted when a signal ended the wait, FolderError when the lock cannot be had.
    Lock lock() const { return Lock(path(state_file), console_, false); }
    // The same, but a signal does not end the wait: for keeping what a game that has ended left,
    // which a signal must not lose half of. Other gamehosts hold the lock only for moments.
    Lock lock_through_signals() const { return Lock(path(state_file), console_, true); }

    // The folder's record. A folder without one goes on after what it holds: the last rows of
    // games.csv and replays.csv and the highest numbers of the screen logs and pictures.
    FolderState read_state(const Lock&) const;
    void write_state(const Lock&, const FolderState& state) const;

    // The replays that the plug-in saw to their end in this folder.
    std::set<std::string> done_replays(const Lock&, const std::string& plugin) const;
    void add_done_replay(const Lock&, const std::string& plugin, const std::string& replay) const;

    // Appends a row to the table (a file of the folder), with the header first when the file
    // is new or empty. Throws FolderError, adding nothing, when the file is not a table that
    // begins with this header or cannot be written.
    void append_row(const Lock&, const std::string& table, const std::string& header,
                    const std::string& row) const;

    std::string path(const std::string& file) const { return (game_dir_ / file).lexically_normal().string(); }

private:
    FolderState derive_state() const;

    std::filesystem::path game_dir_;
    const Console& console_;
};

} // namespace runner
