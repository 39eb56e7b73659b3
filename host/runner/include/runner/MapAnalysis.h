#pragma once
// "gamehost analyze MAP": the terrain analysis of a map file, for people who make maps.
#include <ostream>
#include <string>

namespace runner {

// Prints the analysis to out; a map that cannot be read is reported on err. Returns the exit
// code.
int analyze_map(const std::string& map_path, std::ostream& out, std::ostream& err);

} // namespace runner
