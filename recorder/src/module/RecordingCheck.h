#pragma once
// Whether the recorder can do its job: a series of replays whose traces cannot be written is
// not played on. The plug-in asks before it makes each module; the module reports what it
// could not write.
#include <string>

namespace vorn {

// Why no further replay can be traced in this process: a trace or the index that could not
// be written earlier in the series, or "traces" where a write and sync of a test file fails
// (a missing or read-only folder, a full disk). "" when tracing can go on.
std::string why_tracing_cannot_go_on();

// Says on standard error and in the log that a trace or the index could not be written, and
// remembers it: the plug-in then makes no more modules, so the host stops the series there.
void report_unrecorded(const std::string& what);

} // namespace vorn
