#pragma once
#include <ostream>

namespace BWTA {

// Prints the published analysis for people who make maps: the map, the time the analysis
// took, then every base location, region and chokepoint. Prints a single line saying so when
// no analysis is published.
void describe_analysis(std::ostream& out);

} // namespace BWTA
