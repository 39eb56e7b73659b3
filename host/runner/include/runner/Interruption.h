#pragma once
// SIGINT and SIGTERM end gamehost within moments: the handlers only note the signal, and the
// series looks at the note between frames, before and after each plug-in callback's wait and
// whenever a wait for a lock ends. The game in progress is then abandoned unrecorded.
#include <stdexcept>
#include <string>

namespace runner {

// Installs the handlers of SIGINT and SIGTERM. They are installed without SA_RESTART, so that a
// blocking wait (a lock held by another process) fails with EINTR instead of going on; a
// signal that reaches another thread (a plug-in's) is passed on to the thread that installed
// them, the one that waits.
void install_interruption_handlers();

// The first signal that asked gamehost to stop, or 0.
int interruption_signal();

// Takes an exclusive lock on the open file (flock), waiting while another process holds it,
// unless a stop signal came: one that came before the wait, or comes during it, however close
// to its beginning, ends it with -1 and errno EINTR. Else 0, or -1 with flock's errno. On a
// thread other than the one that installed the handlers it is a plain flock.
int lock_unless_interrupted(int fd);

// "SIGINT", "SIGTERM", else "signal N".
std::string signal_name(int signal);

// A signal ended the series; what() is "interrupted by SIGINT".
class Interrupted : public std::runtime_error {
public:
    explicit Interrupted(int signal)
        : std::runtime_error("interrupted by " + signal_name(signal)), signal_(signal) {}
    int signal() const { return signal_; }

private:
    int signal_;
};

// Throws Interrupted when a signal came.
void stop_if_interrupted();

} // namespace runner
