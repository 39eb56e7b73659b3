#pragma once
#include "AnalysisData.h"
#include "BaseSites.h"
#include "MapSnapshot.h"
#include "Watershed.h"

namespace terrain {

struct AnalyzerParams {
    WatershedParams regions;
    BaseParams bases;
};

// Computes the regions, chokepoints and base locations of a map. Pure: depends on the
// snapshot and the parameters only.
AnalysisData analyze_snapshot(const MapSnapshot& map, const AnalyzerParams& params = {});

} // namespace terrain
