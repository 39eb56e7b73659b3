#pragma once
// A full disk or a read-only folder for the files the file library replaces or makes: while an
// InjectedWriteFailure lives, every write of fileio's replace_file, FileReplacement,
// create_new_file, keep_aside, copy_file_over and check_writable to a path that starts with the
// prefix fails with the given system error (appended lines, as the logs', are not affected).
#include <string>

#include "fileio/ReplaceFile.h"

namespace testsupport {

class InjectedWriteFailure {
public:
    InjectedWriteFailure(const std::string& path_prefix, int error_number) {
        fileio::fail_writes_for_tests(path_prefix, error_number);
    }
    ~InjectedWriteFailure() { fileio::fail_writes_for_tests("", 0); }
    InjectedWriteFailure(const InjectedWriteFailure&) = delete;
    InjectedWriteFailure& operator=(const InjectedWriteFailure&) = delete;
};

} // namespace testsupport
