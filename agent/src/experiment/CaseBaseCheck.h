#pragma once
#include <string>

namespace vorn {

// Why an experiment cannot plan with the case base file: "" when it reads as a case base, else
// the reason with the path ("Could not read case base PATH: ..."). An experiment whose every
// game would be a forfeit for want of cases is not started. The first check of a file reads it
// whole; later checks of the same file, unchanged since (device, inode, size and time of the
// last change), in this process answer from memory, so a series reads its case base once more
// in all, not once more per game.
std::string case_base_problem(const std::string& path);

} // namespace vorn
