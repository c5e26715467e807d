#include "app/WindowMemory.h"

#include "platform/Log.h"
#include "platform/PrefsStore.h"

#include <string>

namespace orchard {

namespace {

constexpr const char* keyX = "windowX";
constexpr const char* keyY = "windowY";
constexpr const char* keyWidth = "windowWidth";
constexpr const char* keyHeight = "windowHeight";
// Farther than any desktop of displays reaches; within it, a side added to a place stays an int.
constexpr int farthest = 1 << 20;

bool withinReach(const ScreenRect& window) {
    const auto within = [](int value, int from) { return value >= from && value <= farthest; };
    return within(window.x, -farthest) && within(window.y, -farthest) && within(window.width, 0) &&
           within(window.height, 0);
}

} // namespace

std::optional<ScreenRect> lastWindow(const PrefsStore& prefs, const Log& log) {
    for (const char* key : {keyX, keyY, keyWidth, keyHeight}) {
        if (!prefs.holdsInt(key)) {
            return std::nullopt;
        }
    }
    const ScreenRect window{prefs.getInt(keyX), prefs.getInt(keyY), prefs.getInt(keyWidth),
                            prefs.getInt(keyHeight)};
    if (!withinReach(window)) {
        log.write("Window: the stored place " + std::to_string(window.x) + ", " + std::to_string(window.y) +
                  " and size " + std::to_string(window.width) + " x " + std::to_string(window.height) +
                  " lie past any display; the window opens in its first place");
        return std::nullopt;
    }
    return window;
}

// All four in one write: a window put back at one launch's place with another's size could hang
// off the display.
void rememberWindow(PrefsStore& prefs, const ScreenRect& window) {
    prefs.setInts({{keyX, window.x}, {keyY, window.y}, {keyWidth, window.width}, {keyHeight, window.height}});
}

} // namespace orchard
