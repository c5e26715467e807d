#include "app/ResizeSettle.h"

#include <gtest/gtest.h>

using namespace orchard;

namespace {

// A drag is a stream of sizes a few milliseconds apart: it settles once, after the last one.
TEST(ResizeSettle, ADragSettlesOnceAfterItsLastSize) {
    ResizeSettle settle(300);
    EXPECT_FALSE(settle.resizing(0));
    EXPECT_FALSE(settle.settled(1000));
    for (uint64_t at = 1000; at <= 2000; at += 16) {
        settle.resized(at);
        EXPECT_TRUE(settle.resizing(at + 10));
        EXPECT_FALSE(settle.settled(at + 10)) << "at " << at;
    }
    EXPECT_FALSE(settle.settled(2290));
    EXPECT_TRUE(settle.settled(2300));
    EXPECT_FALSE(settle.resizing(2300));
    EXPECT_FALSE(settle.settled(2400));
    settle.resized(5000);
    EXPECT_TRUE(settle.settled(6000));
}

} // namespace
