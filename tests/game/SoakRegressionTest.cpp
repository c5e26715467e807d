#include "sim/Soak.h"

#include <gtest/gtest.h>

using namespace orchard;

namespace {

// Random plays that once crashed the game or ended at odds with themselves: each must now play to
// an end that agrees with itself.
struct FailedOnce {
    const char* what;
    SoakOptions options;
};

const FailedOnce failedOnce[] = {
    {"a power emptied a swapped cell while the swap ran",
     {.level = 1, .seed = 1365, .drags = 800, .until = 400}},
    {"a colour sweep aimed at a cell another power had emptied", {.level = 2, .seed = 28, .drags = 2400}},
    {"the last move's cascade passed the target: won, but said out of moves",
     {.level = 1, .seed = 120, .drags = 2400}},
    {"a level of few moves to find, with too few drags to play them all by 600 s",
     {.level = 48, .seed = 1787}},
    {"a hinted fruit gliding back from a refused swap was stopped between two cells by a move elsewhere",
     {.level = 54, .seed = 8633}},
};

TEST(SoakRegression, PlaysThatOnceFailedEndCleanly) {
    for (const FailedOnce& run : failedOnce) {
        const SoakRun result = soak(run.options);
        EXPECT_EQ(result.status, 0) << run.what << ": " << result.problem;
    }
}

} // namespace
