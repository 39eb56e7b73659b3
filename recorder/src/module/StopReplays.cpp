#include "module/StopReplays.h"

#include <cstdlib>
#include <string>

#include "fileio/ReplaceFile.h"
#include "pluginlib/Log.h"

namespace vorn {

namespace {
// The stop file is a configuration of a few kilobytes; anything far larger is not one.
constexpr std::size_t max_stop_file_bytes = 1 << 20;
constexpr int copy_succeeded = 0;
constexpr int copy_failed = 1;
} // namespace

int stop_replays() {
    const char* location = std::getenv("STARCRAFT_LOCATION");
    int result = copy_failed;
    if (!location || !*location) {
        log_info("ERROR: STARCRAFT_LOCATION is not set, stop_replays.ini was not copied");
    } else {
        const std::string folder = std::string(location) + "/bwapi-data/";
        const std::string error =
            fileio::copy_file_over(folder + "stop_replays.ini", folder + "bwapi.ini", max_stop_file_bytes);
        if (error.empty()) {
            result = copy_succeeded;
        } else {
            log_info("ERROR: %s", error.c_str());
        }
    }
    log_info("copy returned %d", result);
    return result;
}

} // namespace vorn
