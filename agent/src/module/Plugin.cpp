// The one symbol the plug-in exports.
#include <exception>

#include <BWAPI/AIModule.h>
#include <BWAPI/Game.h>

#include "module/Ombrafel.h"
#include "util/Log.h"

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    // Everything the module does reaches the host through this pointer, the log's frame
    // stamp included, so it is set before the module exists.
    BWAPI::Broodwar = game;
    try {
        return new Ombrafel();
    } catch (const std::exception& e) {
        vorn::log_info("ERROR: %s", e.what());
    } catch (...) {
        vorn::log_info("ERROR: Unknown exception");
    }
    return nullptr;
}
