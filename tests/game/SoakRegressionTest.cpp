#include "sim/Soak.h"

#include <gtest/gtest.h>

using namespace orchard;

namespace {

// Random plays that once crashed the game: each must now play to an end that agrees with itself.
struct CrashedOnce {
    const char* what;
    SoakOptions options;
};

const CrashedOnce crashedOnce[] = {
    {"a power emptied a swapped cell while the swap ran",
     {.level = 1, .seed = 1365, .drags = 800, .until = 400}},
    {"a colour sweep aimed at a cell another power had emptied", {.level = 2, .seed = 28}},
};

TEST(SoakRegression, PlaysThatOnceCrashedEndCleanly) {
    for (const CrashedOnce& run : crashedOnce) {
        const SoakRun result = soak(run.options);
        EXPECT_EQ(result.status, 0) << run.what << ": " << result.problem;
    }
}

} // namespace
