#pragma once

#include <cerrno>
#include <cstddef>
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

} // namespace orchard::testing
