#include "files/TraceFile.h"

#include "files/TraceText.h"
#include "pluginlib/ReplaceFile.h"

namespace vorn {

namespace {

std::string last_path_component(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

} // namespace

std::string trace_file_name(const std::string& map_file_name) {
    std::string name = last_path_component(map_file_name);
    // A name with a NUL byte would be cut there by the file system call: treat it as no name.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) {
        name = "unnamed";
    }
    return "traces/" + name + ".trace";
}

std::string write_trace_file(const std::string& path, const Trace& trace) {
    return replace_file(path, format_trace(trace));
}

} // namespace vorn
