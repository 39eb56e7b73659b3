#pragma once
#include <string>

#include "trace/Trace.h"

namespace vorn {

// "traces/<name>.trace" for the map file name that the host reports. Only its last path
// component is used, and a name that is empty, "." or ".." becomes "unnamed", so the trace
// always lands inside "traces".
std::string trace_file_name(const std::string& map_file_name);

// Writes the trace as one text archive that ends right after the winner's name (no closing end
// of line). Returns "" on success, else why it failed; a failed write leaves no partial file.
std::string write_trace_file(const std::string& path, const Trace& trace);

} // namespace vorn
