#include "sim/BoardModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orchard;

namespace {

// Rows top first; a move's cells count up from the bottom row.
const std::vector<std::string> settled = {
    "0 1 2 3",
    "1 0 0 2",
    "2 3 1 3",
};
// The same but for a line of three already standing on the bottom row.
const std::vector<std::string> withALine = {
    "0 1 2 3",
    "1 3 0 2",
    "2 2 2 3",
};

} // namespace

// A swap sets off a line through either of its cells, and none when it makes none; yet a line the
// board shows already goes off with any swap, however far from it.
TEST(BoardModel, ASwapSetsOffTheLinesItMakesAndAnyTheBoardHolds) {
    struct Case {
        const char* what;
        const std::vector<std::string>* board;
        BotMove move;
        bool setsOff;
        int cleared;
    };
    const Case cases[] = {
        {"a line where the piece goes", &settled, {{0, 2}, {0, 1}}, true, 3},
        {"a line where the piece came from", &settled, {{0, 1}, {0, 2}}, true, 3},
        {"no line", &settled, {{2, 0}, {3, 0}}, false, 0},
        {"a line standing elsewhere", &withALine, {{0, 2}, {1, 2}}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardModel model(*c.board, {});
        const std::optional<Cascade> cascade = model.play(c.move);
        ASSERT_EQ(cascade.has_value(), c.setsOff);
        if (cascade) {
            EXPECT_EQ(cascade->cleared, c.cleared);
        }
    }
}

// A block of one colour three by three makes a crossing of every cell: each wave turns the nine
// into specials that line up again. The model gives up on such a cascade instead of hanging the
// bot that asked.
TEST(BoardModel, ABlockThatRemakesItselfEndsTheCascade) {
    const std::vector<std::string> block = {
        "0 0 0 1",
        "0 0 0 2",
        "0 1 0 3",
        "2 0 3 1",
    };
    const BoardModel model(block, {});
    const std::optional<Cascade> cascade = model.play({{1, 1}, {1, 0}});
    ASSERT_TRUE(cascade.has_value());
    EXPECT_GE(cascade->cleared, 9);
}
