#pragma once
// gamehost started as a process of its own, for tests that act while it runs: signals, a lock
// held by another process, several processes on one game folder. Its standard output and error
// come through pipes; the test reads them until a line it waits for appears, never for a time.
// The test target names the executable in GAMEHOST_PATH (target_uses_gamehost). Pipes a test
// makes for processes of its own must be made close-on-exec, or gamehost would hold them open.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

class HostProcess {
public:
    explicit HostProcess(const std::vector<std::string>& arguments) {
        int out[2], err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe for gamehost's output");
        }
        pid_ = ::fork();
        if (pid_ < 0) {
            throw std::runtime_error("gamehost cannot be started");
        }
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            for (int fd : {out[0], out[1], err[0], err[1]}) {
                ::close(fd);
            }
            std::vector<char*> argv{const_cast<char*>(GAMEHOST_PATH)};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(GAMEHOST_PATH, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        streams_[0].fd = out[0];
        streams_[1].fd = err[0];
    }
    ~HostProcess() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL); // a test that failed half way leaves no process behind
            finish();
        }
        for (Stream& stream : streams_) {
            if (stream.fd >= 0) {
                ::close(stream.fd);
            }
        }
    }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Reads until standard output (or standard error) holds a line that contains `part`; false
    // when the output ended first.
    bool wait_for_output(const std::string& part) {
        return read_until([&] { return has_line(0, part); });
    }
    bool wait_for_error(const std::string& part) {
        return read_until([&] { return has_line(1, part); });
    }

    void signal(int number) const { ::kill(pid_, number); }

    // Reads the output until the process closed it (it has ended, or is about to; it is not
    // waited for yet, so its id is still its own).
    void read_to_end() {
        read_until([] { return false; });
    }

    // Reads the rest of the output and waits for the process; its exit code, or 128 + the signal
    // that ended it.
    int finish() {
        read_to_end();
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

    const std::string& out() const { return streams_[0].text; }
    const std::string& err() const { return streams_[1].text; }

    // The last line of standard output.
    std::string last_line() const {
        std::string text = out();
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    }

private:
    struct Stream {
        int fd = -1;
        std::string text;
    };

    bool has_line(int stream, const std::string& part) const {
        const std::string& text = streams_[stream].text;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            if (text.find('\n', at) != std::string::npos) {
                return true; // a whole line holds it
            }
        }
        return false;
    }

    // Reads from both pipes (so that neither fills up and holds the process) until `done` or
    // the end of both.
    bool read_until(const std::function<bool()>& done) {
        while (!done()) {
            pollfd polled[2];
            nfds_t count = 0;
            for (const Stream& stream : streams_) {
                if (stream.fd >= 0) {
                    polled[count++] = {stream.fd, POLLIN, 0};
                }
            }
            if (count == 0) {
                return false;
            }
            if (::poll(polled, count, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            for (nfds_t i = 0; i < count; ++i) {
                if (polled[i].revents != 0) {
                    read_from(polled[i].fd);
                }
            }
        }
        return true;
    }

    void read_from(int fd) {
        Stream& stream = streams_[0].fd == fd ? streams_[0] : streams_[1];
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            stream.text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            ::close(stream.fd);
            stream.fd = -1;
        }
    }

    pid_t pid_ = -1;
    int status_ = -1;
    Stream streams_[2];
};

} // namespace testsupport
