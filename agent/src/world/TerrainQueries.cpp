/*
 * Wraps terrain-analysis queries. Before the analysis is out, each one returns nothing rather than
 * reading an unfinished analysis.
 */
#include "world/TerrainQueries.h"

#include <BWTA.h>

namespace vorn {

std::vector<BWAPI::Position> analysed_base_positions() {
    std::vector<BWAPI::Position> positions;
    if (!BWTA::isAnalyzed()) {
        return positions;
    }
    for (const BWTA::BaseLocation* base : BWTA::getBaseLocations()) {
        positions.push_back(base->getPosition());
    }
    return positions;
}

std::optional<BWAPI::Position> region_center(BWAPI::Position position) {
    if (!BWTA::isAnalyzed()) {
        return std::nullopt;
    }
    // The lookup yields no region for tiles the analysis did not assign, such as unwalkable ones.
    if (const BWTA::Region* region = BWTA::getRegion(BWAPI::TilePosition(position))) {
        return region->getCenter();
    }
    return std::nullopt;
}

bool same_region(BWAPI::Position a, BWAPI::Position b) {
    const std::optional<BWAPI::Position> centre_a = region_center(a);
    const std::optional<BWAPI::Position> centre_b = region_center(b);
    // Two positions that both lack a region count as lying in different regions.
    return centre_a && centre_b && *centre_a == *centre_b;
}

std::optional<BWAPI::Position> first_chokepoint_centre(BWAPI::TilePosition tile) {
    if (!BWTA::isAnalyzed()) {
        return std::nullopt;
    }
    const BWTA::Region* region = BWTA::getRegion(tile);
    if (region && !region->getChokepoints().empty()) {
        // "First" means first in the order in which the region's chokepoint set iterates.
        return (*region->getChokepoints().begin())->getCenter();
    }
    return std::nullopt;
}

} // namespace vorn
