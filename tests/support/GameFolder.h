#pragma once
// gamehost end to end: a copy of the repository's game/ template in a fresh work folder, with a
// plug-in library installed in it, and runs of the executable with their output captured.
// The test target names the executable in GAMEHOST_PATH (target_uses_gamehost).
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

struct HostRun {
    int exit_code = -1;
    std::string out;
    std::string err;

    // The lines "game N: seed=SEED map=FILE winner=NAME frames=F game_seconds=S" that end the
    // games.
    std::vector<std::string> result_lines() const { return lines_ending("game ", ": seed="); }

    // The lines "replay N: REPLAY map=FILE winner=NAME frames=F game_seconds=S" that end the
    // replays.
    std::vector<std::string> replay_lines() const { return lines_ending("replay ", " map="); }

private:
    std::vector<std::string> lines_ending(const std::string& start, const std::string& map_field) const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            const auto map = line.find(map_field);
            if (line.rfind(start, 0) == 0 && map != std::string::npos &&
                line.find(" winner=", map) != std::string::npos &&
                line.find(" frames=", map) != std::string::npos &&
                line.find(" game_seconds=", map) != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

inline std::string read_text_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Variables added to the environment of one run.
using Environment = std::map<std::string, std::string>;

// Runs a shell command, its stdout and stderr going through files in capture_folder.
inline HostRun run_shell_command(const std::string& command, const std::filesystem::path& capture_folder) {
    const std::filesystem::path out = capture_folder / "out.txt";
    const std::filesystem::path err = capture_folder / "err.txt";
    const int status =
        std::system((command + " >\"" + out.string() + "\" 2>\"" + err.string() + "\"").c_str());
    HostRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_text_file(out);
    run.err = read_text_file(err);
    return run;
}

// Runs gamehost through the shell, so the arguments are quoted as the shell wants them. Its
// stdout and stderr go through files in capture_folder.
inline HostRun run_gamehost(const std::string& arguments, const Environment& environment,
                            const std::filesystem::path& capture_folder) {
    std::string command;
    for (const auto& [name, value] : environment) {
        command += name + "=\"" + value + "\" ";
    }
    command += "\"" + std::string(GAMEHOST_PATH) + "\" " + arguments;
    return run_shell_command(command, capture_folder);
}

// A fresh copy of game/ in a work folder that lives as long as this object.
class GameFolder {
public:
    GameFolder() : GameFolder(std::string()) {}

    // With the plug-in library copied into bwapi-data/AI under its own file name.
    explicit GameFolder(const std::string& plugin_library) {
        std::filesystem::copy(std::filesystem::path(PROJECT_SOURCE_DIR_PATH) / "game", root(),
                              std::filesystem::copy_options::recursive);
        if (!plugin_library.empty()) {
            std::filesystem::copy_file(
                plugin_library, root() / "bwapi-data/AI" / std::filesystem::path(plugin_library).filename(),
                std::filesystem::copy_options::overwrite_existing);
        }
        template_config_ = read(config_file);
    }

    std::filesystem::path root() const { return dir_.path() / "game"; }
    std::string path(const std::string& relative) const { return (root() / relative).string(); }
    std::string read(const std::string& relative) const { return dir_.read("game/" + relative); }
    void write(const std::string& relative, const std::string& text) const {
        dir_.write("game/" + relative, text);
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(root() / relative); }

    // The template's bwapi.ini with these values changed; every call starts from the template.
    // The template holds one "key = value" line a key, so only those lines change.
    void configure(const std::map<std::string, std::string>& changes) const {
        std::map<std::string, std::string> unused = changes;
        std::istringstream in(template_config_);
        std::string text;
        for (std::string line; std::getline(in, line);) {
            const auto change = changes.find(config_key(line));
            if (change != changes.end()) {
                line = change->first + " = " + change->second;
                unused.erase(change->first);
            }
            text += line + "\n";
        }
        if (!unused.empty()) {
            throw std::invalid_argument("bwapi.ini of the template has no key " + unused.begin()->first);
        }
        write(config_file, text);
    }

    // gamehost playing in this folder.
    HostRun gamehost(const std::string& arguments, const Environment& environment = {}) const {
        return run_gamehost("--game-dir \"" + root().string() + "\" " + arguments, environment, dir_.path());
    }

    // gamehost started without a game folder, its output captured here all the same.
    HostRun gamehost_without_folder(const std::string& arguments, const Environment& environment = {}) const {
        return run_gamehost(arguments, environment, dir_.path());
    }

private:
    static constexpr const char* config_file = "bwapi-data/bwapi.ini";

    // The key of a "key = value" line; empty for a section line or any other.
    static std::string config_key(const std::string& line) {
        const auto equals = line.find(" = ");
        return line.empty() || line[0] == '[' || equals == std::string::npos ? std::string()
                                                                             : line.substr(0, equals);
    }

    ScopedWorkDir dir_;
    std::string template_config_;
};

} // namespace testsupport
