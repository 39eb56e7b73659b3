// A plug-in whose work in the series is done: like an experiment that holds every game it asks
// for, it ends the series from newAIModule and makes no module.
#include <BWAPI.h>

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    BWAPI::Broodwar = game;
    game->endSeries("the experiment holds 2 of 2 games");
    return nullptr;
}
