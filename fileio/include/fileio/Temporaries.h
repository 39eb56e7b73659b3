#pragma once
// The temporary files the library writes before a rename or a link: "NAME.tmp-PID-N" beside the
// file NAME they become, PID the writing process and N a number of its own. A process killed in
// the middle of a write leaves one; remove_stale_temporaries takes those away later.
#include <string>
#include <vector>

namespace fileio {

// Removes from folder the temporary files "NAME.tmp-PID-N" whose NAME matches one of
// name_patterns (shell wildcards: "*.rep", "bwapi.ini"), that are regular files, and whose
// process PID is gone. Files of a process that still runs, files of other names and anything
// that is not a regular file are never touched. Returns the paths removed.
std::vector<std::string> remove_stale_temporaries(const std::string& folder,
                                                  const std::vector<std::string>& name_patterns);

} // namespace fileio
