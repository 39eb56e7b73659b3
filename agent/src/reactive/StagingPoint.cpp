#include "reactive/StagingPoint.h"

#include <optional>

#include "world/TerrainQueries.h"

namespace vorn {

BWAPI::Position attack_staging_point(BWAPI::Position target) {
    const std::optional<BWAPI::Position> chokepoint = first_chokepoint_centre(BWAPI::TilePosition(target));
    return chokepoint ? staging_point_beyond(target, *chokepoint) : target;
}

BWAPI::Position staging_point_beyond(BWAPI::Position target, BWAPI::Position chokepoint_centre) {
    return chokepoint_centre + (chokepoint_centre - target) / 2;
}

} // namespace vorn
