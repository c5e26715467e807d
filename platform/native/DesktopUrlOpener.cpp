/*
 * Hands a web address to the desktop's opener program as a child process. open() checks the scheme
 * first, then spawns, then leaves a detached thread to collect the child. A true result therefore
 * means only that the program started, not that a page appeared.
 */
#include "platform/native/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace orchard {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isWebAddress(std::string_view url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

std::optional<pid_t> startOpener(const std::string& program, const std::string& url) {
    // argv needs writable char pointers, so these local copies supply them for the length of the
    // call.
    std::string programArg = program;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return std::nullopt;
    }
    return child;
}

bool DesktopUrlOpener::open(std::string_view url) {
    if (!isWebAddress(url)) {
        log.write("Not opening an address that is not a web page: " + std::string(url));
        return false;
    }
    const std::optional<pid_t> child = startOpener(program, std::string(url));
    if (!child) {
        log.write("Could not start " + program + " to open " + std::string(url));
        return false;
    }
    // The opener may run as long as the browser it starts; it is reaped aside, not waited for.
    std::thread([pid = *child] {
        int status = 0;
        // Without this wait the finished child would stay a zombie until the game exits.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace orchard
