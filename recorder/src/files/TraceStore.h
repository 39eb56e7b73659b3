#pragma once
// Storing a replay's trace in "traces": its trace file and its key in the index, as one step
// under the index's lock, so recorders in several processes never lose each other's entries or
// write over each other's traces.
#include <string>
#include <vector>

#include "trace/Trace.h"

namespace vorn {

struct StoredTrace {
    std::string trace_file;         // where the trace went (or should have gone)
    std::string trace_error;        // "" when the trace file was written, else why not
    std::string index_error;        // "" when the index was written, else why not
    std::vector<std::string> index; // the keys of the index after the store
};

// Under the lock of index_path: reads the index again (what another process added since the
// game started counts), writes the trace to the file trace_file_for gives, then enters the key
// (unless the index holds it already) and rewrites the index. The key enters the index even
// when its trace could not be written, so that the replay is not traced again.
StoredTrace store_trace(const std::string& index_path, const std::string& key,
                        const std::string& map_file_name, const Trace& trace);

} // namespace vorn
