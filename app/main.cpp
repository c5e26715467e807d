/*
 * Parses the command line, then runs the window or the screenshot, whose result becomes the exit
 * code.
 */
#include "app/AppOptions.h"
#include "app/GameWindow.h"

#include <cstdio>

int main(int argc, char** argv) {
    const orchard::AppOptions options = orchard::parseAppOptions(argc, argv);
    // Help is checked first, so it wins over an error.
    if (options.help) {
        std::fputs(orchard::appUsage(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), orchard::appUsage());
        return 2;
    }
    return options.screenshot.empty() ? orchard::playInWindow(options) : orchard::renderScreenshot(options);
}
