// The one symbol the recorder library exports.
#include <iostream>
#include <new>
#include <string>

#include <BWAPI.h>

#include "module/RecorderModule.h"
#include "module/RecordingCheck.h"
#include "pluginlib/Log.h"

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    // Set first: everything the module does later reaches the host through it.
    BWAPI::Broodwar = game;
    // Replays whose traces cannot be written are not played: the host is told by getting no
    // module, says so and stops the series.
    const std::string blocked = vorn::why_tracing_cannot_go_on();
    if (!blocked.empty()) {
        vorn::log_info("ERROR: %s", blocked.c_str());
        std::cerr << "ERROR: " << blocked << std::endl;
        return nullptr;
    }
    return new (std::nothrow) Ombrafel();
}
