#include "app/WindowPlacement.h"

#include <algorithm>

namespace orchard {

namespace {

constexpr double shareOfHeight = 0.9;
constexpr int portraitWide = 9;
constexpr int portraitHigh = 16;
// Smaller than this the board cannot be played, whatever the display says.
constexpr int smallestSide = 64;

bool contains(const ScreenRect& area, int x, int y) {
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

bool fitsInside(const ScreenRect& window, const ScreenRect& area) {
    return window.x >= area.x && window.y >= area.y && window.x + window.width <= area.x + area.width &&
           window.y + window.height <= area.y + area.height;
}

} // namespace

ScreenRect firstWindow(const ScreenRect& usable) {
    int height = static_cast<int>(usable.height * shareOfHeight);
    int width = height * portraitWide / portraitHigh;
    if (width > usable.width) {
        width = usable.width;
        height = width * portraitHigh / portraitWide;
    }
    width = std::max(width, smallestSide);
    height = std::max(height, smallestSide);
    return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
}

// A window left half off a display (a monitor unplugged since, a resolution lowered) would open
// with its board cut off, so only a window that lies wholly on one display is put back.
ScreenRect openingWindow(const std::optional<ScreenRect>& lastLeft, const std::vector<ScreenRect>& displays) {
    if (lastLeft && lastLeft->width >= smallestSide && lastLeft->height >= smallestSide) {
        for (const ScreenRect& display : displays) {
            if (fitsInside(*lastLeft, display)) {
                return *lastLeft;
            }
        }
        const int middleX = lastLeft->x + lastLeft->width / 2;
        const int middleY = lastLeft->y + lastLeft->height / 2;
        for (const ScreenRect& display : displays) {
            if (contains(display, middleX, middleY) && lastLeft->width <= display.width &&
                lastLeft->height <= display.height) {
                const int x = std::clamp(lastLeft->x, display.x, display.x + display.width - lastLeft->width);
                const int y =
                    std::clamp(lastLeft->y, display.y, display.y + display.height - lastLeft->height);
                return {x, y, lastLeft->width, lastLeft->height};
            }
        }
    }
    return firstWindow(displays.front());
}

} // namespace orchard
