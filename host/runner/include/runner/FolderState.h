#pragma once
// The record that the gamehost processes playing in one game folder share, in the folder's file
// "series.state": the last game number and seed handed out, the last replay number, and the
// replays being played now, each with the process that plays it. A process reads and rewrites
// it only under the folder's lock (SeriesFolder), so two processes never take the same number.
// The replays whose game ended normally are kept apart, in "replays.done", one line each.
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/types.h>

namespace runner {

// A record that cannot be read; the message names the file and the line.
class FolderStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplayClaim {
    pid_t process = 0;  // the process playing it
    std::string replay; // the replay's name as the configuration's pattern found it
};

struct FolderState {
    int last_game = 0;                      // the last game number handed out; 0: none yet
    std::optional<std::uint64_t> last_seed; // the seed of the last game handed out
    int last_replay = 0;                    // the last replay number handed out
    std::vector<ReplayClaim> replay_claims;
};

// The file's text: a first line "gamehost-series 1", then "last_game N", "last_seed S" (left
// out while no game was handed out), "last_replay N" and a line "replay_claim PID NAME" for
// each claim.
std::string format_folder_state(const FolderState& state);
// Throws FolderStateError naming `name` and the line for any other text.
FolderState parse_folder_state(const std::string& text, const std::string& name);

// A line of "replays.done": the plug-in that watched the replay (its library's name, as it
// plays: "Skarnel"), a tab, and the replay's name.
std::string done_replay_line(const std::string& plugin, const std::string& replay);
// The replays that the plug-in saw to their end, from the text of "replays.done". A line cut
// short by a process killed while it wrote it is passed over.
std::set<std::string> done_replays(const std::string& text, const std::string& plugin);

// Names go into these lines with "\" written "\\" and tab, CR and newline "\t", "\r", "\n", so
// that any file name fits on its line.
std::string escape_name(const std::string& name);
// The name back; none for a text with a "\" that starts no known escape.
std::optional<std::string> unescape_name(const std::string& text);

} // namespace runner
