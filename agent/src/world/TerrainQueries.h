#pragma once
#include <vector>

#include <BWAPI/Position.h>

namespace vorn {

// The top-left pixels of the base locations of the terrain analysis, in the analysis' order;
// empty until the analysis of the current map has finished, so nothing is read or kept from
// an unfinished one.
std::vector<BWAPI::Position> analysed_base_positions();

} // namespace vorn
