/*
 * Reads and writes the files a series folder keeps for its runs: the state record, the list of
 * replays done per plug-in, and the tables that get a row per game or replay. Every reading or
 * writing method takes a Lock, so the caller must build one first and hold it for as long as it
 * reads, decides and writes. When the state record is missing, read_state rebuilds it from the
 * highest screen file numbers and the last rows of games.csv and replays.csv. Every failure to
 * read, parse, lock or write becomes a FolderError.
 */
#include <runner/SeriesFolder.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <regex>

#include <fileio/AppendFile.h>
#include <fileio/ReadFile.h>
#include <fileio/ReplaceFile.h>
#include <runner/Interruption.h>

namespace runner {

namespace fs = std::filesystem;

namespace {

// The record is a few lines; the list of done replays a line a replay; a table a row a game.
constexpr std::size_t max_state_bytes = std::size_t(1) << 20;
constexpr std::size_t max_done_bytes = std::size_t(256) << 20;
constexpr std::size_t max_table_bytes = std::size_t(1) << 30;

// A missing file is returned for the caller to treat as empty. Any other failure to read throws.
fileio::ReadResult read_or_refuse(const std::string& path, std::size_t max_bytes) {
    fileio::ReadResult read = fileio::read_regular_file(path, max_bytes);
    if (!read.ok() && !read.missing()) {
        throw FolderError(path + " " + read.reason);
    }
    return read;
}

// The first fields of a table's last row ("12,12,maps/..." gives 12 and 12); none for a table
// with no row. The numbers are the first columns and never quoted.
std::vector<std::uint64_t> last_row_numbers(const std::string& path, std::size_t count) {
    const fileio::ReadResult read = read_or_refuse(path, max_table_bytes);
    std::string text = read.ok() ? read.text : "";
    // Only trailing newlines are dropped, so "h\n12,7,x\n\n" ends with the row "12,7,x".
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    const auto newline = text.rfind('\n');
    // A text with no newline left is a single line, the header, so there is no row to read.
    if (newline == std::string::npos) {
        return {}; // no file, an empty one, or the header alone
    }
    const std::string row = text.substr(newline + 1);
    std::vector<std::uint64_t> numbers;
    std::size_t start = 0;
    while (numbers.size() < count) {
        const auto comma = row.find(',', start);
        std::uint64_t value = 0;
        // Each field must be wholly digits up to its comma: with count 2, "12,34,maps/x" gives 12
        // and 34, while "12a,34" or ",34" throws.
        const char* end = row.data() + (comma == std::string::npos ? row.size() : comma);
        const auto [stop, error] = std::from_chars(row.data() + start, end, value);
        if (error != std::errc() || stop != end || stop == row.data() + start) {
            throw FolderError(path + ": its last row does not begin with " + std::to_string(count) +
                              " numbers, so where the series goes on cannot be told");
        }
        numbers.push_back(value);
        start = comma + 1;
    }
    return numbers;
}

// The first `size` bytes of the file, fewer when it is shorter.
std::string read_start(fileio::RegularFile& file, std::size_t size) {
    // A read may return fewer bytes than asked, so it loops until it has size bytes or a read
    // returns 0 at the end of the file.
    std::string start(size, '\0');
    std::size_t got = 0;
    try {
        while (got < size) {
            const std::size_t part = file.read(start.data() + got, size - got);
            if (part == 0) {
                break;
            }
            got += part;
        }
    } catch (const fileio::ReadError& e) {
        throw FolderError(e.what());
    }
    start.resize(got);
    return start;
}

// The highest N of the screen logs and pictures "game-N..." or "replay-N..." in the folder.
std::pair<int, int> highest_screen_numbers(const fs::path& screen) {
    // Matches names such as "game-3.log" or "replay-12-frame-400.png". At most nine digits keeps
    // std::stoi within int.
    static const std::regex name(R"((game|replay)-([0-9]{1,9})(\.log|-frame-[0-9]+\.png))");
    std::pair<int, int> highest{0, 0};
    std::error_code error;
    // A missing or unreadable folder ends the loop at once and gives 0 and 0.
    for (fs::directory_iterator entry(screen, error), end; !error && entry != end; entry.increment(error)) {
        std::smatch parts;
        const std::string file = entry->path().filename().string();
        if (!std::regex_match(file, parts, name)) {
            continue;
        }
        int& number = parts[1] == "game" ? highest.first : highest.second;
        number = std::max(number, std::stoi(parts[2]));
    }
    return highest;
}

} // namespace

SeriesFolder::SeriesFolder(fs::path game_dir, const Console& console)
    : game_dir_(std::move(game_dir)), console_(console) {}

SeriesFolder::Lock::Lock(const std::string& path, const Console& console, bool through_signals) {
    bool said = false;
    // The flag is captured by reference and outlives every attempt, so the waiting line is printed
    // once however often the lock is retried.
    const auto say_it_waits = [&console, &said](const std::string& lock_path) {
        if (!said) {
            console.err << "gamehost: waiting for the lock " << lock_path << ", which another process holds"
                        << std::endl;
            said = true;
        }
    };
    // With through_signals the wait is the default one. Otherwise it waits through
    // lock_unless_interrupted.
    const fileio::FileLock::Wait wait =
        through_signals ? fileio::FileLock::Wait() : fileio::FileLock::Wait(lock_unless_interrupted);
    for (;;) {
        // Emplacing destroys the previous, failed FileLock before the new attempt.
        lock_.emplace(path, say_it_waits, wait);
        if (lock_->locked()) {
            return;
        }
        // A failure that is not an interruption is final. An interruption with no signal recorded,
        // or any interruption when through_signals is set, tries again.
        if (!lock_->interrupted()) {
            throw FolderError(lock_->failure());
        }
        if (!through_signals && interruption_signal() != 0) {
            throw Interrupted(interruption_signal());
        }
    }
}

// The Lock parameter is never read; requiring one means the caller holds the folder's lock.
FolderState SeriesFolder::read_state(const Lock&) const {
    const std::string file = path(state_file);
    const fileio::ReadResult read = read_or_refuse(file, max_state_bytes);
    if (read.missing()) {
        return derive_state();
    }
    try {
        return parse_folder_state(read.text, file);
    } catch (const FolderStateError& e) {
        throw FolderError(e.what());
    }
}

// With "game-7.log" in the screen folder and a last games.csv row of "5,991,..." the state gets
// last_game 7 and last_seed 991. With no game row, last_seed keeps its default.
FolderState SeriesFolder::derive_state() const {
    FolderState state;
    const auto [screen_game, screen_replay] = highest_screen_numbers(game_dir_ / "screen");
    const std::vector<std::uint64_t> game = last_row_numbers(path("games.csv"), 2);
    const std::vector<std::uint64_t> replay = last_row_numbers(path("replays.csv"), 1);
    // A table number too large for an int is clamped to one below INT_MAX instead of wrapping when
    // it is cast.
    const auto capped = [](std::uint64_t value) {
        return static_cast<int>(std::min<std::uint64_t>(value, std::numeric_limits<int>::max() - 1));
    };
    state.last_game = std::max(screen_game, game.empty() ? 0 : capped(game[0]));
    if (!game.empty()) {
        state.last_seed = game[1];
    }
    state.last_replay = std::max(screen_replay, replay.empty() ? 0 : capped(replay[0]));
    return state;
}

void SeriesFolder::write_state(const Lock&, const FolderState& state) const {
    const std::string failure = fileio::replace_file(path(state_file), format_folder_state(state));
    if (!failure.empty()) {
        throw FolderError(failure);
    }
}

// A missing list means no replay is done yet. runner::done_replays keeps only the plug-in's
// entries.
std::set<std::string> SeriesFolder::done_replays(const Lock&, const std::string& plugin) const {
    const fileio::ReadResult read = read_or_refuse(path(done_file), max_done_bytes);
    return read.ok() ? runner::done_replays(read.text, plugin) : std::set<std::string>{};
}

void SeriesFolder::add_done_replay(const Lock&, const std::string& plugin, const std::string& replay) const {
    const std::string file = path(done_file);
    const fileio::ReadResult read = read_or_refuse(file, max_done_bytes);
    // A line that a killed process left unfinished is closed, so that it spoils no other.
    const bool unfinished = read.ok() && !read.text.empty() && read.text.back() != '\n';
    // For a list ending "a.rep" with no newline, a "\n" is written before the new line.
    const std::string failure =
        fileio::append_to_file(file, (unfinished ? "\n" : "") + done_replay_line(plugin, replay));
    if (!failure.empty()) {
        throw FolderError(failure);
    }
}

// A missing or empty table gets the header written with its first row. An existing table whose
// first header.size() bytes differ from header throws and is left as it is.
void SeriesFolder::append_row(const Lock&, const std::string& table, const std::string& header,
                              const std::string& row) const {
    const std::string file = path(table);
    fileio::RegularFile existing(file, max_table_bytes);
    if (!existing.is_open() && existing.status() != fileio::ReadStatus::missing) {
        throw FolderError(file + " " + existing.reason());
    }
    const bool new_table = !existing.is_open() || existing.size() == 0;
    if (!new_table && read_start(existing, header.size()) != header) {
        throw FolderError(file + " does not begin with the header of gamehost's table (" +
                          header.substr(0, header.size() - 1) + "); it is left as it is");
    }
    const std::string failure = fileio::append_to_file(file, new_table ? header + row : row);
    if (!failure.empty()) {
        throw FolderError(failure);
    }
}

} // namespace runner
