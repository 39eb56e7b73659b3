#include "module/RecordingCheck.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>

#include <BWAPI.h>

#include "fileio/ReplaceFile.h"
#include "pluginlib/Log.h"

namespace vorn {

namespace {

// The plug-in stays loaded for the whole series: what could not be written in one game is
// known when the next module is asked for. Kept by game folder (the working folder).
std::string& first_failure() {
    static std::map<std::string, std::string> failures;
    std::error_code ignored;
    return failures[std::filesystem::current_path(ignored).string()];
}

} // namespace

std::string why_tracing_cannot_go_on() {
    if (!first_failure().empty()) {
        return first_failure() + "; no further replay is traced";
    }
    const std::string failure = fileio::check_writable("traces/traces");
    if (!failure.empty()) {
        return "Could not write in traces: " + failure + "; no replay is traced";
    }
    return "";
}

void report_unrecorded(const std::string& what) {
    log_info("ERROR: %s", what.c_str());
    std::cerr << "ERROR: " << what << std::endl;
    if (BWAPI::Broodwar) {
        BWAPI::Broodwar->reportFailure(what.c_str());
    }
    if (first_failure().empty()) {
        first_failure() = what;
    }
}

} // namespace vorn
