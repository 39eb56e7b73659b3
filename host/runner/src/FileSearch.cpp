/*
 * Finds map and replay files, first in the game folder and then in each fallback folder in order.
 * resolve turns one name into a path. expand turns a name or a wildcard pattern into the names
 * that exist, kept relative as given so that a later resolve finds the same files again.
 */
#include <runner/FileSearch.h>

#include <fnmatch.h>

#include <algorithm>

namespace runner {

namespace fs = std::filesystem;

// Only *, ? and [ make a name a pattern; the folder parts of a pattern are taken literally.
bool has_wildcard(const std::string& name) {
    return name.find_first_of("*?[") != std::string::npos;
}

FileSearch::FileSearch(fs::path game_dir, std::vector<fs::path> fallback_dirs)
    : game_dir_(std::move(game_dir)), fallback_dirs_(std::move(fallback_dirs)) {}

std::vector<fs::path> FileSearch::roots() const {
    std::vector<fs::path> all{game_dir_};
    all.insert(all.end(), fallback_dirs_.begin(), fallback_dirs_.end());
    return all;
}

// An absolute name is returned as it is. A name found in no folder still resolves into the game
// folder, so the caller has a path to name. An error while checking a folder counts as not found.
fs::path FileSearch::resolve(const std::string& name) const {
    fs::path given(name);
    if (given.is_absolute()) {
        return given;
    }
    std::error_code error;
    for (const fs::path& root : roots()) {
        if (fs::is_regular_file(root / given, error)) {
            return (root / given).lexically_normal();
        }
    }
    return (game_dir_ / given).lexically_normal();
}

std::vector<std::string> FileSearch::expand(const std::string& pattern) const {
    if (pattern.empty()) {
        return {};
    }
    // Without a wildcard, the result is the pattern itself, unchanged, when it resolves to a
    // regular file, and empty otherwise.
    if (!has_wildcard(pattern)) {
        std::error_code error;
        return fs::is_regular_file(resolve(pattern), error) ? std::vector<std::string>{pattern}
                                                            : std::vector<std::string>{};
    }
    fs::path given(pattern);
    fs::path folder = given.parent_path();
    std::string file_pattern = given.filename().string();
    // An absolute pattern is searched once from an empty root, so root / folder is its own folder.
    // The first root with any match wins, with its matches sorted; later roots are not merged in.
    std::vector<fs::path> search = given.is_absolute() ? std::vector<fs::path>{fs::path()} : roots();
    for (const fs::path& root : search) {
        std::error_code error;
        fs::directory_iterator it(root / folder, error);
        if (error) {
            continue;
        }
        std::vector<std::string> matches;
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error) {
                break;
            }
            std::string file = it->path().filename().string();
            std::error_code kind_error;
            if (!it->is_regular_file(kind_error) ||
                fnmatch(file_pattern.c_str(), file.c_str(), FNM_PERIOD) != 0) {
                continue;
            }
            matches.push_back((folder / file).generic_string());
        }
        if (!matches.empty()) {
            std::sort(matches.begin(), matches.end());
            return matches;
        }
    }
    return {};
}

} // namespace runner
