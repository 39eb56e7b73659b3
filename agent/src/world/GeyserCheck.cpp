/*
 * Tells whether a geyser is still free by counting geyser–nexus pairs within geyser_reach and
 * comparing that count with the own assimilators.
 */
#include "world/WorldState.h"

#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>

namespace vorn {

namespace {
constexpr int geyser_reach = 400; // pixels from a nexus
}

bool WorldState::geyser_available() {
    MyUnitGroup own = all_units().mine();
    MyUnitGroup nexuses = own.of_type(BWAPI::UnitTypes::Protoss_Nexus);
    unsigned int pairs = 0;
    for (BWAPI::Unit* geyser : BWAPI::Broodwar->getStaticGeysers()) {
        for (BWAPI::Unit* nexus : nexuses.units) {
            // A geyser near two nexuses counts twice.
            if (nexus->getDistance(geyser->getPosition()) < geyser_reach) {
                ++pairs;
            }
        }
    }
    // Two nexuses each near one geyser, with one assimilator built, give 2 > 1, so the result is
    // true.
    return pairs > own.of_type(BWAPI::UnitTypes::Protoss_Assimilator).size();
}

} // namespace vorn
