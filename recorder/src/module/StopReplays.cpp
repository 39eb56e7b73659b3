#include "module/StopReplays.h"

#include <cstdlib>
#include <string>

#include "pluginlib/Log.h"
#include "pluginlib/ReplaceFile.h"

namespace vorn {

namespace {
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
        const std::string error = copy_file_over(folder + "stop_replays.ini", folder + "bwapi.ini");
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
