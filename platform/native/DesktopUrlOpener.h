#pragma once

#include "platform/Log.h"
#include "platform/Services.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace orchard {

// The desktop's own opener program, the one that knows the player's browser.
inline constexpr const char* desktopOpenerProgram = "xdg-open";

// Only web pages are opened: the address comes from settings and lists, and whatever it says must
// not turn into something other than a page in the browser.
bool isWebAddress(std::string_view url);

// Starts PROGRAM with the address as its one argument, straight, with no shell between that could
// read anything into it. The child's id, or nothing when it could not be started.
std::optional<pid_t> startOpener(const std::string& program, const std::string& url);

// Opens web pages in the player's browser through the desktop's opener; the game never waits for it.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(const Log& log, std::string program = desktopOpenerProgram)
        : log(log), program(std::move(program)) {}
    bool open(std::string_view url) override;

private:
    const Log& log;
    std::string program;
};

} // namespace orchard
