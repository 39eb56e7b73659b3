// A plug-in whose factory throws, as a module constructor that cannot read its settings does.
#include <stdexcept>

#include <BWAPI.h>

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    throw std::runtime_error("settings file missing");
}
