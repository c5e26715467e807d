#include "app/WindowMemory.h"

#include "platform/PrefsStore.h"

namespace orchard {

namespace {

constexpr const char* keyX = "windowX";
constexpr const char* keyY = "windowY";
constexpr const char* keyWidth = "windowWidth";
constexpr const char* keyHeight = "windowHeight";

} // namespace

std::optional<ScreenRect> lastWindow(const PrefsStore& prefs) {
    for (const char* key : {keyX, keyY, keyWidth, keyHeight}) {
        if (!prefs.holdsInt(key)) {
            return std::nullopt;
        }
    }
    return ScreenRect{prefs.getInt(keyX), prefs.getInt(keyY), prefs.getInt(keyWidth),
                      prefs.getInt(keyHeight)};
}

// All four in one write: a window put back at one launch's place with another's size could hang
// off the display.
void rememberWindow(PrefsStore& prefs, const ScreenRect& window) {
    prefs.setInts({{keyX, window.x}, {keyY, window.y}, {keyWidth, window.width}, {keyHeight, window.height}});
}

} // namespace orchard
