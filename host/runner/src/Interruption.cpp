#include <runner/Interruption.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <setjmp.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace runner {

namespace {

std::atomic<int> noted_signal{0};
std::atomic<long> waiting_thread{0};

// A wait for a lock cannot tell whether a signal came between the last look at the note and the
// blocking call's start: a signal that came there would be noted and the wait would go on. So,
// while the waiting thread is between the two (wait_armed), the handler leaves the wait by a
// jump instead of returning into it.
sigjmp_buf wait_jump;
volatile sig_atomic_t wait_armed = 0;

long this_thread_id() {
    return ::syscall(SYS_gettid);
}

extern "C" void note_signal(int signal) {
    const int saved_errno = errno;
    int none = 0;
    noted_signal.compare_exchange_strong(none, signal);
    // A blocking call is interrupted only in the thread that receives the signal: when that is
    // a plug-in's thread, the thread that waits gets it too.
    const long waiter = waiting_thread.load();
    if (waiter != 0 && this_thread_id() != waiter) {
        ::syscall(SYS_tgkill, ::getpid(), waiter, signal);
    } else if (wait_armed) {
        wait_armed = 0;
        errno = saved_errno;
        ::siglongjmp(wait_jump, 1);
    }
    errno = saved_errno;
}

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<long>::is_always_lock_free,
              "the signal handler uses only lock-free atomics");

} // namespace

void install_interruption_handlers() {
    waiting_thread = this_thread_id();
    struct sigaction action {};
    action.sa_handler = note_signal;
    // Neither handler runs inside the other: the one that leaves a wait by its jump leaves no
    // handler half done.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    action.sa_flags = 0; // no SA_RESTART: a wait for a lock ends with EINTR
    for (int signal : {SIGINT, SIGTERM}) {
        ::sigaction(signal, &action, nullptr);
    }
}

int interruption_signal() {
    return noted_signal.load();
}

int lock_unless_interrupted(int fd) {
    if (waiting_thread.load() != this_thread_id()) {
        return ::flock(fd, LOCK_EX);
    }
    // Nothing between here and the end of the wait needs its destructor run: the jump may
    // come back here at any point of it.
    if (::sigsetjmp(wait_jump, 1) != 0) {
        errno = EINTR;
        return -1;
    }
    wait_armed = 1;
    int result = -1;
    if (noted_signal.load() != 0) {
        errno = EINTR;
    } else {
        result = ::flock(fd, LOCK_EX);
    }
    wait_armed = 0;
    return result;
}

std::string signal_name(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "signal " + std::to_string(signal);
    }
}

void stop_if_interrupted() {
    if (const int signal = interruption_signal()) {
        throw Interrupted(signal);
    }
}

} // namespace runner
