#pragma once
// Files the host writes whole: replays, bwapi.ini and the terrain analysis cache.
#include <string>
#include <vector>

namespace common {

// Writes content to path through a temporary file in the same folder, renamed over path only
// once every byte reached it: a failure leaves path as it was and no temporary file behind. The
// temporary file's name is unique to the call, so writers of one path in several threads or
// processes never share one. Returns "" on success, else why it failed.
std::string replace_file(const std::string& path, const std::string& content);

// The temporary files that writers killed before their rename left in folder: files named
// "NAME.tmp-PID-N" (the name both the host and the plug-ins give them) whose process PID is gone.
// A file of a process that still runs is never touched. Removes them and returns their paths.
std::vector<std::string> remove_stale_temporaries(const std::string& folder);

} // namespace common
