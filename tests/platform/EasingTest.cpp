/*
 * Checks the easing curves in two ways: against values worked out by hand, and through relations
 * that hold for whole groups of curves. allCurves() feeds the checks on ends and direction, while
 * families() ties the in, out and in-out forms together, so that one form can be tested against
 * another. Points between the ends come from samplePoints(); the ends themselves are tested apart,
 * because they must be exact.
 */
#include "platform/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orchard {
namespace {

constexpr float tolerance = 1e-5f;

// A curve missing from this list escapes the shared checks without any failure, so a new Ease has
// to be added by hand, and to families() as well if it comes in three directions.
const std::vector<Ease>& allCurves() {
    static const std::vector<Ease> curves = {
        Ease::linear,         Ease::easeInQuad,     Ease::easeOutQuad,     Ease::easeInOutQuad,
        Ease::easeInCubic,    Ease::easeOutCubic,   Ease::easeInOutCubic,  Ease::easeInQuart,
        Ease::easeOutQuart,   Ease::easeInOutQuart, Ease::easeInQuint,     Ease::easeOutQuint,
        Ease::easeInOutQuint, Ease::easeInSine,     Ease::easeOutSine,     Ease::easeInOutSine,
        Ease::easeInExpo,     Ease::easeOutExpo,    Ease::easeInOutExpo,   Ease::easeInCirc,
        Ease::easeOutCirc,    Ease::easeInOutCirc,  Ease::easeInBack,      Ease::easeOutBack,
        Ease::easeInOutBack,  Ease::easeInElastic,  Ease::easeOutElastic,  Ease::easeInOutElastic,
        Ease::easeInBounce,   Ease::easeOutBounce,  Ease::easeInOutBounce,
    };
    return curves;
}

// One family's three directions.
struct Family {
    const char* name;
    Ease in;
    Ease out;
    Ease inOut;
};

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"quad", Ease::easeInQuad, Ease::easeOutQuad, Ease::easeInOutQuad},
        {"cubic", Ease::easeInCubic, Ease::easeOutCubic, Ease::easeInOutCubic},
        {"quart", Ease::easeInQuart, Ease::easeOutQuart, Ease::easeInOutQuart},
        {"quint", Ease::easeInQuint, Ease::easeOutQuint, Ease::easeInOutQuint},
        {"sine", Ease::easeInSine, Ease::easeOutSine, Ease::easeInOutSine},
        {"expo", Ease::easeInExpo, Ease::easeOutExpo, Ease::easeInOutExpo},
        {"circ", Ease::easeInCirc, Ease::easeOutCirc, Ease::easeInOutCirc},
        {"back", Ease::easeInBack, Ease::easeOutBack, Ease::easeInOutBack},
        {"elastic", Ease::easeInElastic, Ease::easeOutElastic, Ease::easeInOutElastic},
        {"bounce", Ease::easeInBounce, Ease::easeOutBounce, Ease::easeInOutBounce},
    };
    return all;
}

// Leaves out 0 and 1: a count of 50 gives 49 points from 0.02 to 0.98. Each point is divided
// afresh rather than summed, so rounding errors don't build up.
std::vector<float> samplePoints(int count) {
    std::vector<float> points;
    for (int i = 1; i < count; ++i) {
        points.push_back(static_cast<float>(i) / static_cast<float>(count));
    }
    return points;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease curve : allCurves()) {
        // Plain equality is meant here, with no tolerance. Inputs outside 0 to 1 are held to the
        // nearer end, so -0.5 gives 0 and 2 gives 1. A failure prints the curve's number in the
        // enum.
        EXPECT_EQ(evaluateEase(curve, 0.f), 0.f) << static_cast<int>(curve);
        EXPECT_EQ(evaluateEase(curve, 1.f), 1.f) << static_cast<int>(curve);
        EXPECT_EQ(evaluateEase(curve, -0.5f), 0.f) << static_cast<int>(curve);
        EXPECT_EQ(evaluateEase(curve, 2.f), 1.f) << static_cast<int>(curve);
    }
}

// The exact ends must not hide a formula that is off near them.
TEST(Easing, EveryCurveRunsContinuouslyIntoItsEnds) {
    for (Ease curve : allCurves()) {
        // The margin is wide because some curves leave their ends steeply or with a small step.
        // Next to 0, easeInExpo is near 2^-10, about 0.001, and easeOutCirc is near the square
        // root of 2e-6, about 0.0014.
        EXPECT_NEAR(evaluateEase(curve, 1e-6f), 0.f, 0.01f) << static_cast<int>(curve);
        EXPECT_NEAR(evaluateEase(curve, 1.f - 1e-6f), 1.f, 0.01f) << static_cast<int>(curve);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease curve;
        float t;
        float expected;
    };
    for (const Case& c : {
             // Some of these by hand: easeInSine at 0.5 is 1 - cos(45°), easeInExpo is 2^-5, and
             // easeOutCirc is the square root of 0.75. easeOutElastic at 0.1 is 1 + 2^-1 *
             // sin(30°) = 1.25, and easeInElastic at 0.9 is its mirror, 1 - 1.25 = -0.25.
             Case{Ease::linear, 0.3f, 0.3f},
             Case{Ease::easeInQuad, 0.5f, 0.25f},
             Case{Ease::easeOutQuad, 0.5f, 0.75f},
             Case{Ease::easeInCubic, 0.5f, 0.125f},
             Case{Ease::easeInQuart, 0.5f, 0.0625f},
             Case{Ease::easeInQuint, 0.5f, 0.03125f},
             Case{Ease::easeInOutCubic, 0.25f, 0.0625f},
             Case{Ease::easeInSine, 0.5f, 0.29289322f},
             Case{Ease::easeOutSine, 1.f / 3.f, 0.5f},
             Case{Ease::easeInExpo, 0.5f, 0.03125f},
             Case{Ease::easeOutCirc, 0.5f, 0.8660254f},
             Case{Ease::easeOutElastic, 0.1f, 1.25f},
             Case{Ease::easeInOutElastic, 0.4f, -0.1174616f},
             Case{Ease::easeInOutElastic, 0.45f, 0.0434120f},
             Case{Ease::easeInOutBack, 0.25f, -0.0996818f},
             Case{Ease::easeInElastic, 0.9f, -0.25f},
             // Each arc of the bounce comes down to touch 1.
             Case{Ease::easeOutBounce, 1.f / 2.75f, 1.f},
             Case{Ease::easeOutBounce, 2.f / 2.75f, 1.f},
             Case{Ease::easeOutBounce, 2.5f / 2.75f, 1.f},
             Case{Ease::easeOutBounce, 0.5f, 0.765625f},
         }) {
        EXPECT_NEAR(evaluateEase(c.curve, c.t), c.expected, tolerance)
            << static_cast<int>(c.curve) << " at " << c.t;
    }
}

TEST(Easing, BackCurvesOvershootByAboutATenth) {
    // The extremes start from the curves' own ends, so a curve that doesn't overshoot leaves them
    // at 0 or 1 and fails below.
    float lowestIn = 0.f;
    float lowestInOut = 0.f;
    float highestOut = 1.f;
    for (float t : samplePoints(2000)) {
        lowestIn = std::min(lowestIn, evaluateEase(Ease::easeInBack, t));
        lowestInOut = std::min(lowestInOut, evaluateEase(Ease::easeInOutBack, t));
        highestOut = std::max(highestOut, evaluateEase(Ease::easeOutBack, t));
    }
    EXPECT_NEAR(lowestIn, -0.1f, 1e-3f);
    EXPECT_NEAR(lowestInOut, -0.1f, 2e-3f);
    EXPECT_NEAR(highestOut, 1.1f, 1e-3f);
}

TEST(Easing, OutCurvesMirrorInCurves) {
    for (const Family& family : families()) {
        for (float t : samplePoints(50)) {
            // The out curve is the in curve turned half round. For quad at 0.2 that is 1 - 0.8 *
            // 0.8 = 0.36.
            EXPECT_NEAR(evaluateEase(family.out, t), 1.f - evaluateEase(family.in, 1.f - t), tolerance)
                << family.name << " at " << t;
        }
    }
}

TEST(Easing, InOutCurvesAreSymmetricAboutTheMiddle) {
    for (const Family& family : families()) {
        // At 0.5 the two halves meet, so a wrong branch there shows as a jump.
        EXPECT_NEAR(evaluateEase(family.inOut, 0.5f), 0.5f, tolerance) << family.name;
        for (float t : samplePoints(50)) {
            EXPECT_NEAR(evaluateEase(family.inOut, 1.f - t), 1.f - evaluateEase(family.inOut, t), tolerance)
                << family.name << " at " << t;
        }
    }
}

// Back and elastic in-out curves have their own overshoot and period; the rest are their in
// curve run at double speed, then their out curve.
TEST(Easing, InOutCurvesJoinTheirInAndOutHalves) {
    for (const Family& family : families()) {
        if (family.in == Ease::easeInBack || family.in == Ease::easeInElastic) {
            continue;
        }
        for (float t : samplePoints(50)) {
            // For cubic at 0.25 the in curve gives 0.125 at 0.5, halved to 0.0625, as in
            // KnownValues. At 0.75 it is 0.5 + 0.875 / 2 = 0.9375. At exactly 0.5 the out curve
            // begins at 0, which leaves 0.5.
            const float joined = t < 0.5f ? evaluateEase(family.in, 2.f * t) / 2.f
                                          : 0.5f + evaluateEase(family.out, 2.f * t - 1.f) / 2.f;
            EXPECT_NEAR(evaluateEase(family.inOut, t), joined, tolerance) << family.name << " at " << t;
        }
    }
}

TEST(Easing, ElasticCurvesSwingPastBothEnds) {
    float lowestIn = 0.f;
    float highestOut = 1.f;
    float lowestInOut = 0.f;
    float highestInOut = 1.f;
    for (float t : samplePoints(1000)) {
        lowestIn = std::min(lowestIn, evaluateEase(Ease::easeInElastic, t));
        highestOut = std::max(highestOut, evaluateEase(Ease::easeOutElastic, t));
        lowestInOut = std::min(lowestInOut, evaluateEase(Ease::easeInOutElastic, t));
        highestInOut = std::max(highestInOut, evaluateEase(Ease::easeInOutElastic, t));
    }
    // These limits ask for a clear swing and don't pin down the peaks. easeOutElastic is already
    // at 1.25 for 0.1, so passing 1.3 takes a sample nearer its top.
    EXPECT_LT(lowestIn, -0.3f);
    EXPECT_GT(highestOut, 1.3f);
    EXPECT_LT(lowestInOut, -0.1f);
    EXPECT_GT(highestInOut, 1.1f);
}

TEST(Easing, MonotoneCurvesNeverGoBack) {
    for (Ease curve : allCurves()) {
        // Back, elastic and bounce, the last three families, turn on their way.
        if (curve >= Ease::easeInBack) {
            // This leans on the order in which Ease is declared: a steady curve placed after
            // easeInBack would be skipped here.
            continue;
        }
        // Starting from 0 makes a first value below 0 fail too. Equal neighbours are allowed.
        float previous = 0.f;
        for (float t : samplePoints(1000)) {
            const float value = evaluateEase(curve, t);
            ASSERT_GE(value, previous) << static_cast<int>(curve) << " at " << t;
            ASSERT_LE(value, 1.f) << static_cast<int>(curve) << " at " << t;
            previous = value;
        }
    }
}

TEST(Easing, BounceCurvesStayWithinTheEnds) {
    for (Ease curve : {Ease::easeInBounce, Ease::easeOutBounce, Ease::easeInOutBounce}) {
        for (float t : samplePoints(1000)) {
            // Bounce curves turn back several times but must stay inside the ends. There is no
            // tolerance, so even a rounding error just above 1, where an arc touches it, would
            // fail.
            const float value = evaluateEase(curve, t);
            ASSERT_GE(value, 0.f) << static_cast<int>(curve) << " at " << t;
            ASSERT_LE(value, 1.f) << static_cast<int>(curve) << " at " << t;
        }
    }
}

} // namespace
} // namespace orchard
