#include "world/TerrainQueries.h"

#ifdef OMBRAFEL_WITH_TERRAIN
#include <BWTA.h>
#endif

namespace vorn {

std::vector<BWAPI::Position> analysed_base_positions() {
    std::vector<BWAPI::Position> positions;
#ifdef OMBRAFEL_WITH_TERRAIN
    if (!BWTA::isAnalyzed()) {
        return positions;
    }
    for (const BWTA::BaseLocation* base : BWTA::getBaseLocations()) {
        positions.push_back(base->getPosition());
    }
#endif
    return positions;
}

} // namespace vorn
