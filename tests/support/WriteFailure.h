#pragma once
// A full disk or a read-only folder for the plug-ins' file writes: while an InjectedWriteFailure
// lives, every write of pluginlib's replace_file, copy_file_over and check_writable to a path
// that starts with the prefix fails with the given system error.
#include <string>

#include "pluginlib/ReplaceFile.h"

namespace testsupport {

class InjectedWriteFailure {
public:
    InjectedWriteFailure(const std::string& path_prefix, int error_number) {
        vorn::fail_writes_for_tests(path_prefix, error_number);
    }
    ~InjectedWriteFailure() { vorn::fail_writes_for_tests("", 0); }
    InjectedWriteFailure(const InjectedWriteFailure&) = delete;
    InjectedWriteFailure& operator=(const InjectedWriteFailure&) = delete;
};

} // namespace testsupport
