#pragma once
// gamehost runs that find a folder of the game folder full or read-only. gamehost starts in a
// mount namespace of its own (unshare -m, which needs root), where the folder is covered by a
// full 256 KB tmpfs or made a read-only bind mount of itself; outside the run nothing changes.
// Where the machine does not allow it, folder_faults_available() is false and tests skip.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/GameFolder.h"

namespace testsupport {

enum class FolderFault { FullDisk, ReadOnly };

inline bool folder_faults_available() {
    static const bool available =
        std::system("unshare -m sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs \"$d\" && "
                    "mount -o remount,ro \"$d\"' >/dev/null 2>&1") == 0;
    return available;
}

// The shell commands that make the fault in the namespace.
inline std::string folder_fault_commands(const std::filesystem::path& folder, FolderFault fault) {
    const std::string quoted = "\"" + folder.string() + "\"";
    if (fault == FolderFault::ReadOnly) {
        return "mount --bind " + quoted + " " + quoted + " && mount -o remount,bind,ro " + quoted;
    }
    return "mount -t tmpfs -o size=256k tmpfs " + quoted + " && { dd if=/dev/zero of=" + quoted +
           "/.fill bs=4096 >/dev/null 2>&1; true; }";
}

// gamehost playing in the game folder while its folder `relative` has the fault.
inline HostRun gamehost_with_fault(const GameFolder& game, const std::string& relative, FolderFault fault,
                                   const std::string& arguments) {
    const std::string inner = folder_fault_commands(game.root() / relative, fault) + " && exec \"" +
                              std::string(GAMEHOST_PATH) + "\" --game-dir \"" + game.root().string() + "\" " +
                              arguments;
    std::string escaped;
    for (const char c : inner) {
        escaped += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return run_shell_command("unshare -m sh -c '" + escaped + "'", game.root().parent_path());
}

} // namespace testsupport
