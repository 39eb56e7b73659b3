#pragma once
// The library's temporary files: made exclusively beside their target, written, synced.
#include <string>
#include <string_view>

namespace fileio::detail {

// A fresh temporary name for path: "PATH.tmp-PID-N".
std::string temporary_name(const std::string& path);

// Makes a new temporary file beside path (a name that a killed process of the same id left is
// passed over) and sets temporary to its name. Returns the descriptor, or -1 with the reason in
// failure.
int open_temporary(const std::string& path, std::string& temporary, std::string& failure);

// Writes content to a new temporary file beside path, syncs and closes it, and sets temporary
// to its name. Returns "" or why not; a file it made is removed again on failure.
std::string write_temporary(const std::string& path, std::string_view content, std::string& temporary);

// Syncs and closes fd; returns 0 or the system's error number (the first of the two).
int sync_and_close(int fd);

// Syncs the folder that holds path, so that a rename or link into it survives a crash.
void sync_folder_of(const std::string& path);

// The error a test asked writes to this path to fail with, or 0.
int injected_error(const std::string& path);

} // namespace fileio::detail
