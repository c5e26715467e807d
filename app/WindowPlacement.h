#pragma once

#include <optional>
#include <vector>

namespace orchard {

// A window's or a display's area in desktop pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// The first window on a display: a 9:16 portrait window about nine tenths of the usable height
// (what the task bars leave), never wider than the usable width, centred in the usable area.
ScreenRect firstWindow(const ScreenRect& usable);

// Where the window opens: where it was last left when that still fits on one of the displays
// (their usable areas, at least one, the first being the main one), else the first window on the main
// display.
ScreenRect openingWindow(const std::optional<ScreenRect>& lastLeft, const std::vector<ScreenRect>& displays);

} // namespace orchard
