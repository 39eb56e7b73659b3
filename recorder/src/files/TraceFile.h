#pragma once
#include <string>
#include <vector>

#include "trace/Trace.h"

namespace vorn {

// "traces/<name>.trace" for the map file name that the host reports, or for a later copy
// (copy 2, 3, ...) "traces/<name>-<copy>.trace". Only the name's last path component is used,
// and a name that is empty, "." or ".." becomes "unnamed", so the trace always lands inside
// "traces".
std::string trace_file_name(const std::string& map_file_name, int copy = 1);

// The trace file of the replay whose key and map file name are given, for the index of traced
// replays (keys, oldest first). Replays of one file name in different folders must not share a
// trace: the keys of the index own their files in index order, each the first of
// trace_file_name(its file name, 1, 2, ...) that no key before it owns (a key's file name is
// its last path component). The replay gets its own place in that order: where the index holds
// its key, or after every key.
std::string trace_file_for(const std::vector<std::string>& index, const std::string& key,
                           const std::string& map_file_name);

// Writes the trace as one text archive that ends right after the winner's name (no closing end
// of line). Returns "" on success, else why it failed; a failed write leaves no partial file.
std::string write_trace_file(const std::string& path, const Trace& trace);

} // namespace vorn
