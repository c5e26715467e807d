#include "app/WindowMemory.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace orchard;

namespace {

// A store edited by hand, or written by a broken build, may hold any int: a place that far out
// would overflow as its sides are added to it, so it is refused with one line, and the window
// opens where a first launch opens it.
TEST(WindowMemory, APlaceFartherThanAnyDisplayIsRefusedWithOneLine) {
    struct Case {
        const char* what;
        ScreenRect stored;
        bool kept;
    };
    const Case cases[] = {
        {"a window on a display left of the main one", {-1900, 40, 600, 900}, true},
        {"the largest int as the left edge", {INT_MAX, 0, 600, 900}, false},
        {"the smallest int as the top edge", {0, INT_MIN, 600, 900}, false},
        {"a width that overflows from its left edge", {100, 0, INT_MAX, 900}, false},
        {"a negative height", {100, 0, 600, -900}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPrefs prefs;
        rememberWindow(prefs, c.stored);
        std::vector<std::string> lines;
        const Log log([&lines](std::string_view line) { lines.emplace_back(line); });
        const std::optional<ScreenRect> read = lastWindow(prefs, log);
        EXPECT_EQ(read.has_value(), c.kept);
        if (read) {
            EXPECT_EQ(*read, c.stored);
        }
        EXPECT_EQ(lines.size(), c.kept ? 0u : 1u) << ::testing::PrintToString(lines);
    }
}

} // namespace
