/*
 * Turns the command line into an AppOptions and supplies the help text. parseAppOptions walks the
 * words once and matches an option only when its value is present and in range, so a bad value
 * ends in the same error as an unknown name. The walk stops at the first such error and keeps what
 * was read before it. Nothing is printed and nothing exits here: the caller has to look at error
 * and help.
 */
#include "app/AppOptions.h"

#include "level/ShippedLevels.h"

#include <cstdlib>
#include <cstring>

namespace orchard {

namespace {

// More frames than a screenshot could want: a minute's worth many times over.
constexpr long long mostFrames = 1000000;
// Both limits are themselves allowed: 64x64 passes and 63x64 does not.
constexpr long long smallestSide = 64;
constexpr long long largestSide = 8192;

// Takes the text only if the number fills it to the end: "12a" stops at the a, and an empty text
// leaves end where it started. out is written even on failure, so test the result before using it.
bool readInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

// Each side is checked before it is narrowed to an int, which would wrap a huge one round into range.
bool readSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    const long long wide = std::strtoll(text, &end, 10);
    if (!end || *end != 'x') {
        return false;
    }
    // For "540x" nothing follows the x, so strtoll gives 0 and the lower limit turns it away. A
    // number too long for long long is pinned to that type's limit and fails the range check as
    // well.
    const long long high = std::strtoll(end + 1, &end, 10);
    if (*end != '\0' || wide < smallestSide || high < smallestSide || wide > largestSide ||
        high > largestSide) {
        return false;
    }
    // Written only once both sides have passed, so a refused size leaves the caller's defaults
    // alone.
    width = static_cast<int>(wide);
    height = static_cast<int>(high);
    return true;
}

} // namespace

// The text is a literal that lasts as long as the program, so it must not be freed. It is kept by
// hand: a new branch in parseAppOptions needs its own line here.
const char* appUsage() {
    return "Usage: orchard [options]\n"
           "  --level N           play level N at once (default: start at the main menu)\n"
           "  --scene NAME        start in GameMenu, GameMap or GamePlay (the level last chosen)\n"
           "  --seed S            seed the game's chance (default: from the clock)\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "  --size WxH          window size in pixels (default: fits the display; 540x960 with "
           "--screenshot)\n"
           "  --screenshot FILE   render without a window and write a PNG of the last frame\n"
           "  --frames N          with --screenshot: frames to render first (default 120)\n"
           "  --autoplay          let the game make the moves (for demos and screenshots)\n"
           "  --shop WHAT         open the shop over the first scene: items, coins, or an item's popup (bua, "
           "gio, "
           "...)\n"
           "  --replay FILE       show a recorded level (from the data folder's replays/) again\n"
           "  --spin              open the lucky spin over the first scene\n"
           "  --tap NAME          with --screenshot: tap the object of that name after the first\n"
           "                      second; repeat for more taps, half a second apart\n"
           "Keys: F11 fullscreen, G grid overlay, M music, S sound, Esc back (quits from the main menu).\n";
}

AppOptions parseAppOptions(int argc, char** argv) {
    AppOptions options;
    options.args.assign(argv, argv + argc);
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const std::string arg = argv[i];
        // Tested ahead of argv[i + 1] in each branch below, because the entry after the last
        // argument is null and cannot be parsed.
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so help and error can both be set.
            options.help = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--level" && hasValue && readInt(argv[i + 1], number) && number >= 1 &&
                   number <= mostLevels) {
            options.level = static_cast<int>(number);
            ++i;
        } else if (arg == "--seed" && hasValue && readInt(argv[i + 1], number) && number >= 0) {
            options.seed = static_cast<unsigned long long>(number);
            ++i;
        } else if (arg == "--frames" && hasValue && readInt(argv[i + 1], number) && number >= 1 &&
                   number <= mostFrames) {
            options.frames = static_cast<int>(number);
            ++i;
        } else if (arg == "--shop" && hasValue) {
            options.shop = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--spin") {
            options.spin = true;
        } else if (arg == "--tap" && hasValue) {
            // Repeats add up here in the order given, while for the other options with a stored
            // value the last one wins.
            options.taps.emplace_back(argv[++i]);
        } else if (arg == "--replay" && hasValue) {
            options.replay = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--size" && hasValue && readSize(argv[i + 1], options.width, options.height)) {
            options.sizeChosen = true;
            ++i;
        } else if (arg == "--data-dir" && hasValue) {
            // The folder gets no field of its own. Both spellings are stepped over here and stay
            // readable in args.
            ++i;
        } else if (arg.rfind("--data-dir=", 0) == 0) {
            continue;
        } else {
            // Also reached by a known option with a bad value: "--level 0" parses as a number,
            // fails number >= 1 and is reported as "--level".
            options.error = "orchard: cannot use the option \"" + arg + "\"";
        }
    }
    return options;
}

} // namespace orchard
