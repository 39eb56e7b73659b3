#pragma once

namespace vorn {

// Appends one line "INFO(<frame>): <message>\n" to the deliverable's log file. The file is
// opened and closed on every call; when it cannot be written (no "bwapi-data/logs" folder, or
// something that is not a regular file in its place) the line is dropped. A message longer than the buffer is
// cut, never overflowed.
void log_info(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The log file of this deliverable ("bwapi-data/logs/vorn.log" or ".../anal.log").
const char* log_file_name();

} // namespace vorn
