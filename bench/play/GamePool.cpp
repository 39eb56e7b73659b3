/*
 * Runs game jobs in forked child processes, at most setup.jobs at a time, and gathers their
 * records. Each child plays in its own folder, writes its record as text to a file in a per-run
 * scratch folder, and exits with a status. The parent waits for any child, turns that status and
 * file into a GameRecord through record_of_game, removes the files and passes the record to
 * finished. Records are stored at their job's index, while finished is called in the order the
 * games end.
 */
#include "GamePool.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>

#include <fileio/NewFile.h>
#include <fileio/ReadFile.h>

namespace playbench {

namespace fs = std::filesystem;

namespace {

// The scratch folder of a run: the records, and the game folders that are not kept.
class Scratch {
public:
    // The pid and a random number in the name keep concurrent runs from sharing a folder.
    Scratch() {
        std::random_device random;
        path_ = fs::temp_directory_path() /
                ("bench-play-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A started game, keyed by its pid in play_all; job indexes both jobs and the returned records.
struct Running {
    std::size_t job;
    fs::path record_file;
    fs::path folder; // removed when the game is over, unless kept
    bool keep;
};

// A timeline sampled at every frame of the longest game takes some 6 MB.
constexpr std::size_t max_record_bytes = 64 << 20;

// Exit statuses of a game's process; a game that went wrong still writes its record and ends with 0.
constexpr int exit_record_not_written = 1;
constexpr int exit_failed = 2;

// In the game's process: play, write the record, and leave without running the parent's exit code.
[[noreturn]] void play_child(const GameJob& job, const PoolSetup& setup, const Running& running) {
    // The status stays at 1 unless the record file was created whole; an exception anywhere gives
    // 2.
    int status = exit_record_not_written;
    try {
        const GameRecord record = play_in_folder(job, setup.game, running.folder.string());
        std::ostringstream text;
        write_record(text, record);
        // Whole or not at all: the parent never reads a record cut short by a full disk.
        const bool written = fileio::create_new_file(running.record_file.string(), text.str()).status ==
                             fileio::NewFileStatus::created;
        status = written ? 0 : exit_record_not_written;
    } catch (...) {
        status = exit_failed;
    }
    // _exit skips stdio's flushing at exit, so buffered C output is flushed here by hand.
    std::fflush(nullptr);
    // _exit also skips stack unwinding, so this copy of play_all's Scratch never runs its
    // destructor and cannot remove the folder that the parent and other games still use.
    _exit(status);
}

// An empty string means the child exited with status 0.
std::string problem_of_status(int wait_status) {
    if (WIFSIGNALED(wait_status)) {
        return std::string("the game's process died: ") + strsignal(WTERMSIG(wait_status));
    }
    if (!WIFEXITED(wait_status)) {
        return "the game's process ended in an unknown way";
    }
    switch (WEXITSTATUS(wait_status)) {
    case 0:
        return "";
    case exit_record_not_written:
        return "the game's process could not write its record (exit status 1)";
    default:
        return "the game's process failed with exit status " + std::to_string(WEXITSTATUS(wait_status));
    }
}

// The record is read before its file is removed; the game folder stays when it was meant to be
// kept.
GameRecord collect(const GameJob& job, const Running& running, int status) {
    GameRecord record = record_of_game(job, running.record_file.string(), status);
    std::error_code ignored;
    fs::remove(running.record_file, ignored);
    if (!running.keep) {
        fs::remove_all(running.folder, ignored);
    }
    return record;
}

} // namespace

GameRecord record_of_game(const GameJob& job, const std::string& record_file, int wait_status) {
    std::string problem = problem_of_status(wait_status);
    GameRecord record;
    if (problem.empty()) {
        // The record is read only after a clean exit, with max_record_bytes passed as the limit.
        const fileio::ReadResult read = fileio::read_regular_file(record_file, max_record_bytes);
        if (read.missing()) {
            problem = "the game's process wrote no record";
        } else if (!read.ok()) {
            problem = "the game's record " + read.reason;
        } else {
            try {
                std::istringstream in(read.text);
                record = read_record(in);
            } catch (const std::exception& e) {
                problem = e.what();
            }
        }
    }
    // Any problem replaces a partly read record with an error record for the job; a map_file of
    // maps/cinder-ford.map gives the map cinder-ford.
    if (!problem.empty()) {
        record = GameRecord();
        record.map = fs::path(job.map_file).stem().string();
        record.style = job.style;
        record.seed = job.seed;
        record.outcome = Outcome::Error;
        record.error = problem;
    }
    return record;
}

std::vector<GameRecord> play_all(const std::vector<GameJob>& jobs, const PoolSetup& setup,
                                 const std::function<void(const GameRecord&)>& finished) {
    const Scratch scratch;
    std::vector<GameRecord> records(jobs.size());
    std::map<pid_t, Running> running;
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < setup.jobs) {
            const GameJob& job = jobs[next];
            // A non-empty setup.keep puts game folders there and keeps them; otherwise they go
            // into the scratch folder and are removed.
            const bool keep = !setup.keep.empty();
            const fs::path folder =
                keep ? fs::path(setup.keep) / game_name(job) : scratch.path() / game_name(job);
            const Running entry{next, scratch.path() / (std::to_string(next) + ".record"), folder, keep};
            // Flushing before fork keeps the child from writing out a second copy of output still
            // pending in the parent.
            std::cout.flush();
            std::cerr.flush();
            const pid_t pid = fork();
            if (pid < 0) {
                throw std::runtime_error(std::string("cannot start a game's process: ") +
                                         std::strerror(errno));
            }
            if (pid == 0) {
                play_child(job, setup, entry);
            }
            running.emplace(pid, entry);
            ++next;
        }
        int status = 0;
        // Blocks until any child ends; a pid not started here is skipped, and the loop waits
        // again.
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            throw std::runtime_error(std::string("waiting for a game failed: ") + std::strerror(errno));
        }
        const auto found = running.find(pid);
        if (found == running.end()) {
            continue;
        }
        // The entry is copied out before erase, because erase ends the element the iterator points
        // to.
        const Running done = found->second;
        running.erase(found);
        records[done.job] = collect(jobs[done.job], done, status);
        finished(records[done.job]);
    }
    return records;
}

} // namespace playbench
