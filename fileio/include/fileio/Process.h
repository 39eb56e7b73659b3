#pragma once
// Whether a process of this machine still runs: a claim or a temporary file that names a
// process that is gone is void and may be taken over or removed.
#include <sys/types.h>

namespace fileio {

// True when the process runs (under any user). No signal is sent.
bool process_is_running(pid_t pid);

} // namespace fileio
