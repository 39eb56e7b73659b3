#pragma once
// The step of the analysis that finds the chokepoints: the narrow passages that kept two areas
// of the partition apart.
#include <vector>

#include <BWAPI/Position.h>

#include "MapSnapshot.h"
#include "Watershed.h"

namespace terrain {

// A chokepoint in the partition's area ids, which become its regions' indexes.
struct ChokepointShape {
    int area_a = 0; // the lower area id
    int area_b = 0;
    BWAPI::Position centre; // pixels
    double width = 0;       // pixels
};

// One chokepoint for every stretch of frontier between two areas: the frontier tiles of a
// pair that touch each other form one passage, so two areas joined in two places get two.
// The centre is the middle of the frontier line across the passage. Ordered by (area a,
// area b) and then by the passage's first tile.
std::vector<ChokepointShape> find_chokepoints(const MapSnapshot& map, const AreaPartition& areas);

} // namespace terrain
