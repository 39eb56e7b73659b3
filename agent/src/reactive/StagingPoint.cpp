#include "reactive/StagingPoint.h"

#include <optional>

#include "world/TerrainQueries.h"

namespace vorn {

BWAPI::Position attack_staging_point(BWAPI::Position target) {
    const std::optional<BWAPI::Position> chokepoint = first_chokepoint_centre(BWAPI::TilePosition(target));
    if (!chokepoint) {
        return target;
    }
    // Half the target's distance beyond the chokepoint may lie off the map or in rock, where
    // the squad could never gather.
    const BWAPI::Position beyond = staging_point_beyond(target, *chokepoint);
    return beyond.isValid() && target.hasPath(beyond) ? beyond : target;
}

BWAPI::Position staging_point_beyond(BWAPI::Position target, BWAPI::Position chokepoint_centre) {
    return chokepoint_centre + (chokepoint_centre - target) / 2;
}

} // namespace vorn
