#pragma once
// The analysis itself, apart from the game and from threads: the same snapshot and parameters
// always give the same result, which is what lets the cache key a result by the snapshot's
// fingerprint alone.
#include <rules/BaseSites.h>

#include "AnalysisData.h"
#include "MapSnapshot.h"
#include "Watershed.h"

namespace terrain {

// The tuning of the steps. Changing a default changes the result for every map, so the cache's
// format version must go up with it.
struct AnalyzerParams {
    WatershedParams regions;
    rules::BaseParams bases;
};

// Computes the regions, chokepoints and base locations of a map. Pure: depends on the
// snapshot and the parameters only.
AnalysisData analyze_snapshot(const MapSnapshot& map, const AnalyzerParams& params = {});

} // namespace terrain
