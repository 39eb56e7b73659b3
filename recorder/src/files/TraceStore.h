#pragma once
// Storing a replay's trace in "traces": its trace file and its key in the index, as one step
// under the index's lock, so recorders in several processes never lose each other's entries or
// write over each other's traces.
#include <string>
#include <vector>

#include "fileio/FileLock.h"
#include "trace/Trace.h"

namespace vorn {

struct StoredTrace {
    // "" when the trace and its key were stored; else why not: nothing of the replay is in the
    // index then, so the next run traces it again.
    std::string failure;
    // The key was in the index already (another recorder traced the replay meanwhile): nothing
    // was written, the trace there stays.
    bool traced_before = false;
    std::string trace_file;         // where the trace went, when it was stored
    std::string index_damage;       // what was wrong with the index, when it could not be read whole
    std::string kept_aside;         // where the damaged index was kept before it was rewritten
    std::vector<std::string> index; // the keys of the index after the store
};

// Under the lock of index_path:
// 1. reads the index again (what another process added since the game started counts); a key
//    that is there already is not stored again;
// 2. writes the trace as a new file (write_new_trace_file), synced;
// 3. a damaged or unreadable index is kept aside (fileio::keep_aside, "PATH.damaged", "-2", ...)
//    before anything rewrites it, keeping the keys that could be read;
// 4. enters the key and rewrites the index.
// A failed step stores nothing: a trace it wrote is removed again, so that the index names a
// replay only with its whole trace, and no trace stands without its key.
StoredTrace store_trace(const std::string& index_path, const std::string& key,
                        const std::string& map_file_name, const Trace& trace,
                        const fileio::FileLock::WaitReport& on_wait = {});

} // namespace vorn
