#pragma once
// Plug-ins find the game folder through the environment variable STARCRAFT_LOCATION: the
// recorder stops a replay series by copying its stop file over
// "$STARCRAFT_LOCATION/bwapi-data/bwapi.ini".
#include <filesystem>

#include <runner/Console.h>

namespace runner {

// Sets STARCRAFT_LOCATION to the game folder (made absolute) when it is unset or empty; warns
// when it names another folder, whose bwapi.ini a plug-in would then change instead.
void set_starcraft_location(const std::filesystem::path& game_dir, const Console& console);

} // namespace runner
