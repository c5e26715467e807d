#include "app/TextSteps.h"

#include <gtest/gtest.h>

#include <set>

using namespace orchard;

namespace {

// Words are never rasterised shorter than asked, so shrinking is the only scaling they see, and
// never more than an eighth taller, so they stay crisp.
TEST(TextSteps, AStepIsTallerByAnEighthAtMost) {
    for (int asked = 4; asked <= 600; ++asked) {
        const int made = steppedTextHeight(asked);
        EXPECT_GE(made, asked);
        EXPECT_LE((made - asked) * 8, asked) << "asked " << asked << ", made " << made;
        EXPECT_EQ(steppedTextHeight(made), made) << "a step is its own step";
    }
}

// A combo's words growing from small to large over a few frames, once per pixel height: without
// steps each height is a raster and an open font of its own.
TEST(TextSteps, GrowingWordsReuseAFewHeights) {
    std::set<int> made;
    for (int asked = 20; asked <= 320; ++asked) {
        made.insert(steppedTextHeight(asked));
    }
    EXPECT_LE(made.size(), 40u);
}

} // namespace
