#include "module/StopReplays.h"

#include <cstdlib>

#include "fileio/ReplaceFile.h"
#include "pluginlib/Log.h"

namespace vorn {

namespace {
// The stop file is a configuration of a few kilobytes; anything far larger is not one.
constexpr std::size_t max_stop_file_bytes = 1 << 20;
constexpr int copy_succeeded = 0;
constexpr int copy_failed = 1;

std::string copy_stop_file() {
    const char* location = std::getenv("STARCRAFT_LOCATION");
    if (!location || !*location) {
        return "STARCRAFT_LOCATION is not set, stop_replays.ini was not copied";
    }
    const std::string folder = std::string(location) + "/bwapi-data/";
    return fileio::copy_file_over(folder + "stop_replays.ini", folder + "bwapi.ini", max_stop_file_bytes);
}
} // namespace

std::string stop_replays() {
    const std::string failure = copy_stop_file();
    if (!failure.empty()) {
        log_info("ERROR: %s", failure.c_str());
    }
    log_info("copy returned %d", failure.empty() ? copy_succeeded : copy_failed);
    return failure;
}

} // namespace vorn
