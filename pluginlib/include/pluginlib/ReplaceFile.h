#pragma once
// Files the plug-ins write whole: the case base, the results of an experiment, bwapi.ini, the
// traces and their index.
#include <string>

namespace vorn {

// Writes content to path through the temporary file "PATH.tmp" in the same folder, renamed over
// path only once every byte reached it, so a failure never leaves a truncated file behind and
// leaves path as it was. Returns "" on success, else why it failed.
std::string replace_file(const std::string& path, const std::string& content);

// Copies source over target in the same way. Returns "" on success, else why it failed.
std::string copy_file_over(const std::string& source, const std::string& target);

} // namespace vorn
