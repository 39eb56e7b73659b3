#include "files/TraceFile.h"

#include "files/TraceText.h"

namespace vorn {

namespace {

// Names tried for a new trace before it counts as failed: far more than the traces of one file
// name that a folder holds.
constexpr int trace_name_attempts = 100000;

std::string last_path_component(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// A name with a NUL byte would be cut there by the file system call: treat it as no name.
std::string file_name_part(const std::string& map_file_name) {
    std::string name = last_path_component(map_file_name);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) {
        name = "unnamed";
    }
    return name;
}

std::string trace_path(const std::string& name, int copy) {
    const std::string suffix = copy > 1 ? "-" + std::to_string(copy) : std::string();
    return "traces/" + name + suffix + ".trace";
}

} // namespace

std::string trace_file_name(const std::string& map_file_name, int copy) {
    return trace_path(file_name_part(map_file_name), copy);
}

TraceNames::TraceNames(const std::vector<std::string>& index) {
    for (const std::string& key : index) {
        claim(file_name_part(key));
    }
}

std::string TraceNames::next(const std::string& map_file_name) {
    return claim(file_name_part(map_file_name));
}

std::string TraceNames::claim(const std::string& name) {
    int& copy = next_copy_.emplace(name, 1).first->second;
    // Names are only ever added: the copies below `copy` stay in use.
    std::string candidate = trace_path(name, copy);
    while (!used_.insert(candidate).second) {
        candidate = trace_path(name, ++copy);
    }
    ++copy;
    return candidate;
}

fileio::NewFileResult write_new_trace_file(TraceNames& names, const std::string& map_file_name,
                                           const Trace& trace) {
    fileio::NewFileWriter file(names.next(map_file_name));
    format_trace(trace, [&file](std::string_view piece) { file.write(piece); });
    return file.commit([&](int) { return names.next(map_file_name); }, trace_name_attempts);
}

} // namespace vorn
