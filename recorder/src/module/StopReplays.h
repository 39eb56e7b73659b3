#pragma once

namespace vorn {

// Stops the series of replays: copies the prepared "bwapi-data/stop_replays.ini" over
// "bwapi-data/bwapi.ini", both in the game folder named by STARCRAFT_LOCATION, and logs
// "copy returned %d" (0 on success). An unset variable is logged and nothing is copied.
// Returns what it logged as the copy's result.
int stop_replays();

} // namespace vorn
