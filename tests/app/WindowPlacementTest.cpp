/*
 * Checks where the game window opens, both on a first launch and when an earlier place is
 * remembered. The first window is held to its shape, size and centring on several usable areas,
 * then to exact pixels on one of them. The remembered place is run against two displays, where it
 * is kept, pushed back inside or dropped for the first window of the main display.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace orchard;

namespace {

bool inside(const ScreenRect& window, const ScreenRect& area) {
    return window.x >= area.x && window.y >= area.y && window.x + window.width <= area.x + area.width &&
           window.y + window.height <= area.y + area.height;
}

struct FirstWindowCase {
    std::string display;
    ScreenRect usable;
};

} // namespace

// Each display's usable area is what its task bar or dock leaves.
TEST(WindowPlacementTest, FirstWindowIsPortraitAndWhollyOnTheUsableArea) {
    const FirstWindowCase cases[] = {
        {"1366x768 under a 40 px task bar", {0, 0, 1366, 728}},
        {"1920x1080 under a 40 px task bar", {0, 0, 1920, 1040}},
        {"1080x1920 turned upright", {0, 0, 1080, 1880}},
        {"800x600 with a top bar", {0, 27, 800, 573}},
        {"a narrow 600x1920 beside a main display", {1920, 0, 600, 1920}},
    };
    for (const FirstWindowCase& each : cases) {
        SCOPED_TRACE(each.display);
        const ScreenRect window = firstWindow(each.usable);
        EXPECT_TRUE(inside(window, each.usable));
        // The height is rounded to whole pixels as well, so the ratio is compared loosely: 368 by
        // 655 gives 8.989, not 9.
        EXPECT_NEAR(window.width * 16.0 / window.height, 9.0, 0.05);
        const bool asTallAsAllowed = window.height >= each.usable.height * 0.88;
        const bool asWideAsAllowed = window.width == each.usable.width;
        EXPECT_TRUE(asTallAsAllowed || asWideAsAllowed);
        // Doubling the offset avoids half pixels: an odd leftover cannot be split evenly, so a
        // difference of one is allowed.
        EXPECT_LE(std::abs((window.x - each.usable.x) * 2 + window.width - each.usable.width), 1);
    }
}

TEST(WindowPlacementTest, OnAScreenOf1366x768NothingIsCutOff) {
    const ScreenRect window = firstWindow({0, 0, 1366, 728});
    // 655 is nine tenths of 728 rounded down, 368 is 655 * 9 / 16 rounded down, and (1366 - 368) /
    // 2 gives 499.
    EXPECT_EQ(window, (ScreenRect{499, 36, 368, 655}));
}

TEST(WindowPlacementTest, TheLastWindowIsKeptOnlyWhereItStillFits) {
    const ScreenRect main{0, 0, 1920, 1040};
    const ScreenRect second{1920, 0, 1080, 1920};
    const ScreenRect first = firstWindow(main);
    struct Case {
        std::string what;
        std::optional<ScreenRect> lastLeft;
        ScreenRect expected;
    };
    // The window over the lower edge ends at 400 + 900 = 1300, past 1040, so it moves up to 1040 -
    // 900 = 140 and keeps its size. The unplugged one starts at 3200, beyond the second display's
    // right edge at 3000.
    const Case cases[] = {
        {"never opened before", std::nullopt, first},
        {"on the main display", ScreenRect{100, 50, 600, 900}, ScreenRect{100, 50, 600, 900}},
        {"on the second display", ScreenRect{2000, 700, 700, 1200}, ScreenRect{2000, 700, 700, 1200}},
        {"over the main display's lower edge", ScreenRect{100, 400, 600, 900},
         ScreenRect{100, 140, 600, 900}},
        {"on a display since unplugged", ScreenRect{3200, 100, 540, 960}, first},
        {"taller than any display", ScreenRect{0, 0, 1200, 2000}, first},
        {"too small to play", ScreenRect{10, 10, 20, 20}, first},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(openingWindow(each.lastLeft, {main, second}), each.expected);
    }
}
