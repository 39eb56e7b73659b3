#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fileio/NewFile.h"
#include "trace/Trace.h"

namespace vorn {

// "traces/<name>.trace" for the map file name that the host reports, or for a later copy
// (copy 2, 3, ...) "traces/<name>-<copy>.trace". Only the name's last path component is used,
// and a name that is empty, "." or ".." becomes "unnamed", so the trace always lands inside
// "traces".
std::string trace_file_name(const std::string& map_file_name, int copy = 1);

// The trace file names in use. Replays of one file name in different folders must not share a
// trace: the keys of the index own their files in index order, each the first of
// trace_file_name(its file name, 1, 2, ...) that no key before it owns (a key's file name is
// its last path component). The names are kept in a set, with the next copy to try for each
// file name, so that handing out a name costs O(log n) however many keys share a file name.
class TraceNames {
public:
    explicit TraceNames(const std::vector<std::string>& index);

    // The first name for the map file name that no key of the index owns and that no earlier
    // call handed out; it is then in use.
    std::string next(const std::string& map_file_name);

private:
    std::string claim(const std::string& name);

    std::set<std::string> used_;
    // Per name (the last path component): every copy below this one is in use.
    std::map<std::string, int> next_copy_;
};

// Writes the trace as a new file: under the first name that names.next gives for the map file
// name and that no file holds, so that a trace already written is never replaced, not even one
// of a replay whose key the index lost. The file is synced before it gets its name. The text
// goes to the file in pieces, never held whole. Returns where it went, or why it failed.
fileio::NewFileResult write_new_trace_file(TraceNames& names, const std::string& map_file_name,
                                           const Trace& trace);

} // namespace vorn
