// The one symbol the recorder library exports.
#include <new>

#include <BWAPI.h>

#include "module/RecorderModule.h"

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    // Set first: everything the module does later reaches the host through it.
    BWAPI::Broodwar = game;
    return new (std::nothrow) Ombrafel();
}
