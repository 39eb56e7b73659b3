#pragma once
// Finds the files the configuration names ("map", "ai"): relative names are looked up in the
// game folder first, then in the project's shipped folders (so "maps/NAME.map" works from any
// copy of the game folder template). A wildcard ("*", "?", "[...]") may stand in the last
// component of a name.
#include <filesystem>
#include <string>
#include <vector>

namespace runner {

class FileSearch {
public:
    FileSearch(std::filesystem::path game_dir, std::vector<std::filesystem::path> fallback_dirs);

    // The file for a name as the configuration gives it; the name in the game folder when it is
    // found nowhere.
    std::filesystem::path resolve(const std::string& name) const;

    // The names (in the configuration's form, "folder/file") that a name or pattern stands for,
    // sorted. Matches come from the first folder that has any. Folders are not matched.
    std::vector<std::string> expand(const std::string& pattern) const;

    const std::filesystem::path& game_dir() const { return game_dir_; }

private:
    std::vector<std::filesystem::path> roots() const;

    std::filesystem::path game_dir_;
    std::vector<std::filesystem::path> fallback_dirs_;
};

bool has_wildcard(const std::string& name);

} // namespace runner
