/*
 * Points STARCRAFT_LOCATION at the absolute game folder when it is unset or empty. When it names
 * another folder it is kept, and a warning is printed.
 */
#include <runner/StarcraftLocation.h>

#include <cstdlib>
#include <string>

namespace runner {

namespace fs = std::filesystem;

void set_starcraft_location(const fs::path& game_dir, const Console& console) {
    std::error_code error;
    fs::path folder = fs::absolute(game_dir, error).lexically_normal();
    if (error) {
        folder = game_dir;
    }
    const char* current = std::getenv("STARCRAFT_LOCATION");
    if (!current || !*current) {
        ::setenv("STARCRAFT_LOCATION", folder.string().c_str(), 1);
        return;
    }
    std::error_code unequal;
    // With an error_code, std::filesystem::equivalent returns false when either path cannot be
    // checked, so a missing folder also gets the warning.
    if (fs::equivalent(current, folder, unequal)) {
        return;
    }
    console.warning("STARCRAFT_LOCATION is " + std::string(current) + ", not the game folder " +
                    folder.string() +
                    ": a plug-in that writes there (the recorder's stop file) changes that folder's "
                    "bwapi-data/bwapi.ini, not this one's");
}

} // namespace runner
