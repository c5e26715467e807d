/*
 * Draws from generators with fixed seeds and checks the numbers two ways: against recorded values,
 * and against the statistics a fair generator must show. The integer form of range leaves out its
 * upper bound, while the float form is only required not to pass it. Because the seeds are
 * constants, the statistical checks give the same result on each run, and their tolerances matter
 * only when the algorithm changes. A generator carries state from draw to draw, so the order and
 * kind of calls within a test are part of what is being compared.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace orchard {
namespace {

// Saved levels and replays depend on these exact values: a change here breaks every stored seed.
TEST(Random, SeedOneGivesTheRecordedSequence) {
    // One generator serves the whole test, so each expected value depends on the draws before it.
    // Adding, removing or reordering a call shifts those that follow.
    Random random(1);
    std::vector<int> small;
    for (int i = 0; i < 10; ++i) {
        small.push_back(random.range(0, 100));
    }
    EXPECT_EQ(small, (std::vector<int>{70, 52, 57, 39, 69, 14, 7, 38, 86, 55}));
    std::vector<int> signedValues;
    for (int i = 0; i < 5; ++i) {
        signedValues.push_back(random.range(-1000, 1000));
    }
    EXPECT_EQ(signedValues, (std::vector<int>{865, 914, 865, 338, 199}));
    EXPECT_EQ(random.range(INT_MIN, INT_MAX), 1677366298);
    EXPECT_EQ(random.range(INT_MIN, INT_MAX), -1801928000);
    EXPECT_EQ(random.range(INT_MIN, INT_MAX), -37108795);
    EXPECT_EQ(random.range(0.f, 1.f), 0.0458201207f);
    EXPECT_EQ(random.range(0.f, 1.f), 0.0637743548f);
    EXPECT_EQ(random.range(0.f, 1.f), 0.463230222f);
    EXPECT_EQ(random.range(0.f, 1.f), 0.496473759f);
    EXPECT_EQ(random.range(-5.f, 5.f), 1.10792136f);
    EXPECT_EQ(random.range(-5.f, 5.f), -1.50233603f);
}

// A set keeps distinct values only, so its size equals the width of the range just when each value
// turned up. For -3..2 that means the five values -3 to 1. The cases at INT_MAX and INT_MIN would
// show an overflow in the range arithmetic.
TEST(Random, IntsStayInRangeAndReachBothEnds) {
    struct Case {
        int min;
        int maxExclusive;
    };
    Random random(42);
    for (const Case& c : {Case{0, 1}, Case{0, 6}, Case{-3, 2}, Case{-10, -5}, Case{INT_MAX - 3, INT_MAX},
                          Case{INT_MIN, INT_MIN + 4}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int value = random.range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.maxExclusive - c.min))
            << c.min << ".." << c.maxExclusive;
    }
}

TEST(Random, FullIntRangeCoversBothSigns) {
    Random random(7);
    int negatives = 0;
    for (int i = 0; i < 10000; ++i) {
        int value = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negatives += value < 0 ? 1 : 0;
    }
    // With 10000 draws the standard deviation of the count is 50, so 300 leaves six of them on
    // either side.
    EXPECT_NEAR(negatives, 5000, 300);
}

// A span of 3 * 2^30 is where a plain modulo or an unrejected multiply shows its bias: one of the
// two checks below moves from 1/3 to about 1/2.
TEST(Random, WideSpanIsUnbiased) {
    Random random(3);
    // From -2^31 up to 2^30 there are 3 * 2^30 values, more than a 32-bit int can count, hence the
    // 64-bit offset below.
    const int min = INT_MIN;
    const int maxExclusive = 1 << 30;
    const int draws = 30000;
    int lowThird = 0;
    int multiplesOfThree = 0;
    for (int i = 0; i < draws; ++i) {
        int64_t offset = static_cast<int64_t>(random.range(min, maxExclusive)) - min;
        lowThird += offset < (int64_t{1} << 30) ? 1 : 0;
        multiplesOfThree += offset % 3 == 0 ? 1 : 0;
    }
    // A third of 30000 is 10000, with a standard deviation of about 82. A bias towards one half
    // would give some 15000, far outside the 600 allowed.
    EXPECT_NEAR(lowThird, draws / 3, 600);
    EXPECT_NEAR(multiplesOfThree, draws / 3, 600);
}

TEST(Random, EmptyRangesReturnMin) {
    Random random(5);
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(4, -9), 4);
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.range(2.5f, -1.f), 2.5f);
}

TEST(Random, SameSeedGivesSameSequence) {
    Random first(123456789);
    Random second(123456789);
    Random other(123456790);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        int value = first.range(0, 1000000);
        ASSERT_EQ(value, second.range(0, 1000000));
        // Neighbouring seeds must give unrelated sequences. Among a million values a chance match
        // is rare, so more than 90 of 100 draws have to differ.
        differences += value != other.range(0, 1000000) ? 1 : 0;
    }
    EXPECT_GT(differences, 90);

    // By now this generator has made 100 draws, so matching a fresh one shows that reseeding
    // leaves nothing of the old state behind.
    first.reseed(99);
    Random fresh(99);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(first.range(-50, 50), fresh.range(-50, 50));
        ASSERT_EQ(first.range(0.f, 10.f), fresh.range(0.f, 10.f));
    }
}

TEST(Random, SeedZeroStillVaries) {
    Random random(0);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        seen.insert(random.range(0, 1000000));
    }
    EXPECT_GT(seen.size(), 45u);
}

TEST(Random, FloatsStayInRangeAndSpreadToTheEnds) {
    struct Case {
        float min;
        float max;
    };
    Random random(11);
    for (const Case& c : {Case{0.f, 1.f}, Case{-2.f, -1.f}, Case{-100.f, 100.f},
                          Case{1.f, std::nextafter(1.f, 2.f)}, Case{-FLT_MAX, FLT_MAX}}) {
        // Both trackers start at the opposite end, so the first draw replaces them.
        float lowest = c.max;
        float highest = c.min;
        for (int i = 0; i < 5000; ++i) {
            float value = random.range(c.min, c.max);
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // From -FLT_MAX to FLT_MAX the width overflows a float, so it is worked out in double.
        // Between 1 and the next float there are only two possible values, and the 1% limit then
        // demands that both are drawn.
        double span = static_cast<double>(c.max) - c.min;
        EXPECT_LT(lowest - static_cast<double>(c.min), span * 0.01) << c.min << ".." << c.max;
        EXPECT_LT(static_cast<double>(c.max) - highest, span * 0.01) << c.min << ".." << c.max;
    }
}

} // namespace
} // namespace orchard
