/*
 * Gives each test a fresh folder under the system's temporary folder, which is the working folder
 * while a ScopedWorkDir lives; the destructor goes back to the previous working folder and removes
 * the new one with all it holds. The file helpers take paths relative to that folder, so tests
 * never need its name.
 */
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder that becomes the working folder for the test's lifetime; removed after.
class ScopedWorkDir {
public:
    ScopedWorkDir() : old_(std::filesystem::current_path()) {
        std::random_device rd;
        // Two random numbers in the name keep tests that run at once in different folders.
        path_ = std::filesystem::temp_directory_path() /
                ("ombrafel-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScopedWorkDir() {
        // The error_code forms keep the destructor from throwing, and the folder is left before it
        // is removed.
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void make_dirs(const std::string& relative) const {
        std::filesystem::create_directories(path_ / relative);
    }
    void write(const std::string& relative, const std::string& text) const {
        // Parent folders are made first, so a nested path needs no make_dirs call.
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        // A file that cannot be opened reads as an empty string, not an error.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(path_ / relative); }
    // The names of what a folder holds, sorted.
    std::vector<std::string> names_in(const std::string& relative = ".") const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_ / relative)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives no set order, hence the sort.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path old_;
    std::filesystem::path path_;
};

} // namespace testsupport
