#pragma once

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <sys/wait.h>
#include <unistd.h>

namespace orchard::testing {

// Reads one int a child process wrote to its pipe; false once the child is gone before it wrote one
// whole (kill tests kill it at any moment).
inline bool readReport(int fd, int& number) {
    char* out = reinterpret_cast<char*>(&number);
    size_t got = 0;
    while (got < sizeof number) {
        ssize_t n = read(fd, out + got, sizeof number - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

// Forks a child that runs `work` with the write end of a pipe and reports a number after each step;
// once it has reported `steps` times it is killed wherever it is. Returns how many reports came
// before the kill; `lastReported` is the last number read, the late ones included, and `status`
// how the child ended.
template <class Work> int runThenKill(Work work, int steps, int& lastReported, int& status) {
    int fds[2];
    if (pipe(fds) != 0) {
        return 0;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    int reports = 0;
    int number = 0;
    while (reports < steps && readReport(fds[0], number)) {
        lastReported = number;
        ++reports;
    }
    kill(child, SIGKILL);
    while (readReport(fds[0], number)) {
        lastReported = number;
    }
    close(fds[0]);
    waitpid(child, &status, 0);
    return reports;
}

} // namespace orchard::testing
