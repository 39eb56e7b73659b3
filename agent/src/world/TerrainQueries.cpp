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

std::optional<BWAPI::Position> region_center(BWAPI::Position position) {
#ifdef OMBRAFEL_WITH_TERRAIN
    if (!BWTA::isAnalyzed()) {
        return std::nullopt;
    }
    if (const BWTA::Region* region = BWTA::getRegion(BWAPI::TilePosition(position))) {
        return region->getCenter();
    }
#else
    (void)position;
#endif
    return std::nullopt;
}

bool same_region(BWAPI::Position a, BWAPI::Position b) {
    const std::optional<BWAPI::Position> centre_a = region_center(a);
    const std::optional<BWAPI::Position> centre_b = region_center(b);
    return centre_a && centre_b && *centre_a == *centre_b;
}

std::optional<BWAPI::Position> first_chokepoint_centre(BWAPI::TilePosition tile) {
#ifdef OMBRAFEL_WITH_TERRAIN
    if (!BWTA::isAnalyzed()) {
        return std::nullopt;
    }
    const BWTA::Region* region = BWTA::getRegion(tile);
    if (region && !region->getChokepoints().empty()) {
        return (*region->getChokepoints().begin())->getCenter();
    }
#else
    (void)tile;
#endif
    return std::nullopt;
}

} // namespace vorn
