#pragma once
// Files the plug-ins write whole: the case base, the results of an experiment, bwapi.ini, the
// traces and their index; and the check, made before a series starts, that they can be.
#include <string>

namespace vorn {

// Writes content to path through a temporary file "PATH.tmp-PID-N" in the same folder (its
// name unique to the process and the call, so writers of one path in several processes never
// share one; a name that a killed process of the same id left is passed over), synced to the
// disk and renamed over path only once every byte reached it: a failure never leaves a
// truncated file behind, leaves path as it was and removes the temporary file. Returns "" on
// success, else why it failed, naming the file and the system's reason.
std::string replace_file(const std::string& path, const std::string& content);

// Copies source over target in the same way. Returns "" on success, else why it failed.
std::string copy_file_over(const std::string& source, const std::string& target);

// Proves that path could be replaced by doing what replace_file does short of the rename: a
// few bytes go to a temporary file beside it and are synced to the disk, then the file is
// removed. A full disk, a read-only or missing folder all fail here. Returns "" when the write
// succeeded, else why it failed.
std::string check_writable(const std::string& path);

// For tests of full disks and read-only folders: every write above to a path that starts with
// path_prefix fails with the system error error_number (ENOSPC, EROFS, ...) until it is called
// again with an empty prefix.
void fail_writes_for_tests(const std::string& path_prefix, int error_number);

} // namespace vorn
