#include "files/TraceStore.h"

#include <algorithm>

#include "fileio/FileLock.h"
#include "files/TraceFile.h"
#include "files/TraceIndex.h"

namespace vorn {

StoredTrace store_trace(const std::string& index_path, const std::string& key,
                        const std::string& map_file_name, const Trace& trace) {
    const fileio::FileLock lock(index_path);
    StoredTrace stored;
    // A damaged index keeps the keys read before the damage; the damage itself was reported
    // when the game started.
    read_trace_index(index_path, stored.index);
    stored.trace_file = trace_file_for(stored.index, key, map_file_name);
    stored.trace_error = write_trace_file(stored.trace_file, trace);
    if (std::find(stored.index.begin(), stored.index.end(), key) == stored.index.end()) {
        stored.index.push_back(key);
    }
    stored.index_error = write_trace_index(index_path, stored.index);
    return stored;
}

} // namespace vorn
