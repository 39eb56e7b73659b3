#include <runner/Interruption.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <sys/syscall.h>
#include <unistd.h>

namespace runner {

namespace {

std::atomic<int> noted_signal{0};
std::atomic<long> waiting_thread{0};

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
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a wait for a lock ends with EINTR
    for (int signal : {SIGINT, SIGTERM}) {
        ::sigaction(signal, &action, nullptr);
    }
}

int interruption_signal() {
    return noted_signal.load();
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
