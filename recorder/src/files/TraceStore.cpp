#include "files/TraceStore.h"

#include <algorithm>
#include <cstdio>

#include "fileio/KeepAside.h"
#include "fileio/NewFile.h"
#include "files/TraceFile.h"
#include "files/TraceIndex.h"

namespace vorn {

namespace {

// A trace made under the lock a moment ago, taken back unless its key entered the index: a trace
// without its key would be taken for another replay's. Nobody else knows it yet. Taking it back
// on destruction covers what throws on the way too (memory that runs out while the index is
// rewritten).
class WrittenTrace {
public:
    // Holds the path by reference, so that nothing can fail between writing and guarding.
    explicit WrittenTrace(const std::string& path) : path_(path) {}
    ~WrittenTrace() {
        if (!kept_) {
            std::remove(path_.c_str());
        }
    }
    WrittenTrace(const WrittenTrace&) = delete;
    WrittenTrace& operator=(const WrittenTrace&) = delete;

    void keep() { kept_ = true; }

private:
    const std::string& path_;
    bool kept_ = false;
};

} // namespace

StoredTrace store_trace(const std::string& index_path, const std::string& key,
                        const std::string& map_file_name, const Trace& trace,
                        const fileio::FileLock::WaitReport& on_wait) {
    StoredTrace stored;
    const fileio::FileLock lock(index_path, on_wait);
    if (!lock.locked()) {
        stored.failure = "The index of traced replays could not be locked: " + lock.failure();
        return stored;
    }
    stored.index_damage = read_trace_index(index_path, stored.index);
    if (std::find(stored.index.begin(), stored.index.end(), key) != stored.index.end()) {
        stored.traced_before = true;
        return stored;
    }

    TraceNames names(stored.index);
    const fileio::NewFileResult written = write_new_trace_file(names, map_file_name, trace);
    if (written.status != fileio::NewFileStatus::created) {
        stored.failure = "The trace was not written: " + written.reason;
        return stored;
    }
    WrittenTrace trace_file(written.path);

    if (!stored.index_damage.empty()) {
        const fileio::KeptAside kept = fileio::keep_aside(index_path);
        if (!kept.ok()) {
            stored.failure = "The index of traced replays could not be read whole (" + stored.index_damage +
                             ") and could not be kept aside (" + kept.failure + "), so it was not rewritten";
            return stored;
        }
        stored.kept_aside = kept.path;
    }

    stored.index.push_back(key);
    const std::string index_error = write_trace_index(index_path, stored.index);
    if (!index_error.empty()) {
        stored.index.pop_back();
        stored.failure = "The index of traced replays was not written: " + index_error;
        return stored;
    }
    trace_file.keep();
    stored.trace_file = written.path;
    return stored;
}

} // namespace vorn
