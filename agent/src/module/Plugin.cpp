// The one symbol the plug-in exports.
#include <exception>
#include <iostream>

#include <BWAPI/AIModule.h>
#include <BWAPI/Game.h>

#include "module/Ombrafel.h"

BWAPI_PLUGIN_EXPORT BWAPI::AIModule* newAIModule(BWAPI::Game* game) {
    // Everything the module does reaches the host through this pointer, the log's frame
    // stamp included, so it is set before the module exists.
    BWAPI::Broodwar = game;
    // A module that cannot be built (an experiment whose runner cannot record its games; the
    // runner has logged why) is reported here and not made; the host then says so and stops.
    // An experiment that needs no more games ends the series instead, as a success.
    try {
        return new Ombrafel();
    } catch (const vorn::SeriesComplete& e) {
        game->endSeries(e.what());
    } catch (const std::exception& e) {
        std::cerr << "ERROR: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "ERROR: Unknown exception" << std::endl;
    }
    return nullptr;
}
