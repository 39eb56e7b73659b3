#include "files/TraceFile.h"

#include <unordered_set>

#include "fileio/ReplaceFile.h"
#include "files/TraceText.h"

namespace vorn {

namespace {

std::string last_path_component(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The first trace file of the name that nobody owns yet; it is then owned.
std::string claim_first_free(const std::string& map_file_name, std::unordered_set<std::string>& owned) {
    for (int copy = 1;; ++copy) {
        std::string candidate = trace_file_name(map_file_name, copy);
        if (owned.insert(candidate).second) {
            return candidate;
        }
    }
}

} // namespace

std::string trace_file_name(const std::string& map_file_name, int copy) {
    std::string name = last_path_component(map_file_name);
    // A name with a NUL byte would be cut there by the file system call: treat it as no name.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) {
        name = "unnamed";
    }
    const std::string suffix = copy > 1 ? "-" + std::to_string(copy) : std::string();
    return "traces/" + name + suffix + ".trace";
}

std::string trace_file_for(const std::vector<std::string>& index, const std::string& key,
                           const std::string& map_file_name) {
    std::unordered_set<std::string> owned;
    for (const std::string& earlier : index) {
        if (earlier == key) {
            break;
        }
        claim_first_free(earlier, owned);
    }
    return claim_first_free(map_file_name, owned);
}

std::string write_trace_file(const std::string& path, const Trace& trace) {
    return fileio::replace_file(path, format_trace(trace));
}

} // namespace vorn
