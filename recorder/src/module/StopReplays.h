#pragma once
#include <string>

namespace vorn {

// Stops the series of replays: copies the prepared "bwapi-data/stop_replays.ini" over
// "bwapi-data/bwapi.ini", both in the game folder named by STARCRAFT_LOCATION, and logs
// "copy returned %d" (0 on success, 1 on failure). An unset variable is logged and nothing is
// copied. The stop file is read only when it is a regular file of at most a megabyte. Returns ""
// when the copy was made, else why not.
std::string stop_replays();

} // namespace vorn
