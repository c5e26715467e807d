#include "app/RasterAllowance.h"

#include <gtest/gtest.h>

using namespace orchard;

namespace {

constexpr double perFrame = 2.0;
constexpr uint64_t stillFor = 250;
constexpr uint64_t frameMs = 16;

// What a frame may make, by whether a stand-in is on hand: the frame has time left, or has spent
// it; the window is still, or being dragged.
TEST(RasterAllowance, AFrameMakesWhatItHasTimeForAndADragOnlyWhatHasNoStandIn) {
    const struct {
        const char* when;
        bool dragged;
        double spentBefore;
        bool withStandIn;
        bool withoutStandIn;
    } cases[] = {
        {"a still window with time left", false, 0.0, true, true},
        {"a still window with its time spent", false, perFrame, false, false},
        {"a drag with time left", true, 0.0, false, true},
        {"a drag with its time spent", true, perFrame, false, false},
    };
    for (const auto& c : cases) {
        RasterAllowance allowance(perFrame, stillFor);
        allowance.startFrame(0, 540, 960);
        allowance.startFrame(frameMs, c.dragged ? 530 : 540, c.dragged ? 942 : 960);
        allowance.made(c.spentBefore);
        EXPECT_EQ(allowance.mayMake(true), c.withStandIn) << c.when;
        EXPECT_EQ(allowance.mayMake(false), c.withoutStandIn) << c.when;
    }
}

// A second of dragging, a size a frame, then the window held still: stand-ins only until it has
// been still for a moment, and each frame gets its own time again.
TEST(RasterAllowance, MakingResumesOnceTheWindowIsStill) {
    RasterAllowance allowance(perFrame, stillFor);
    allowance.startFrame(0, 1080, 1920);
    EXPECT_FALSE(allowance.resizeInProgress()) << "opening the window is no resize";
    uint64_t now = 0;
    for (int step = 1; step <= 60; ++step) {
        now += frameMs;
        allowance.startFrame(now, 1080 - step * 6, 1920 - step * 10);
        EXPECT_FALSE(allowance.mayMake(true)) << "step " << step;
    }
    const uint64_t lastSize = now;
    while (now + frameMs < lastSize + stillFor) {
        now += frameMs;
        allowance.startFrame(now, 720, 1320);
        EXPECT_FALSE(allowance.mayMake(true)) << now - lastSize << " ms after the drag";
    }
    now += 2 * frameMs;
    allowance.startFrame(now, 720, 1320);
    EXPECT_TRUE(allowance.mayMake(true));
    allowance.made(perFrame + 1.0);
    EXPECT_FALSE(allowance.mayMake(true));
    allowance.startFrame(now + frameMs, 720, 1320);
    EXPECT_TRUE(allowance.mayMake(true)) << "a new frame has its own time";
}

} // namespace
