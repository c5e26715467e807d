#include "GoalFixture.h"

#include <gtest/gtest.h>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;

namespace {

TestBoard allFives() {
    TestBoard board;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 9; ++y) {
            board.set(x, y, "F");
        }
    }
    return board;
}

// With only specials on the board no cell can take a leftover: the moves and seconds left are
// not spent for nothing, one wait after another.
TEST(Leftovers, ABoardOfSpecialsEndsTheConversionAtOnce) {
    json level = testLevel();
    level["targetTime"] = true;
    level["timeGiven"] = 60;
    GoalLevel play(level, json::object(), allFives());
    const int moves = play.goal->allowedMoves;
    const float seconds = play.goal->timeKeeper;
    EXPECT_FALSE(play.goal->convertMoves());
    EXPECT_FALSE(play.goal->convertTime());
    EXPECT_EQ(play.goal->allowedMoves, moves);
    EXPECT_EQ(play.goal->timeKeeper, seconds);
}

} // namespace
