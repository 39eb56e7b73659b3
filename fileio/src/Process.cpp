#include "fileio/Process.h"

#include <cerrno>

#include <signal.h>

namespace fileio {

bool process_is_running(pid_t pid) {
    if (pid <= 0) {
        return false; // 0 and negative ids name process groups, never one process
    }
    // EPERM means it runs under another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace fileio
