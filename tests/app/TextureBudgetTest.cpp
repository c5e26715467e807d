#include "app/TextureBudget.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace orchard;

namespace {

using Keys = std::vector<std::string>;

TEST(TextureBudget, TheLeastRecentlyUsedGoFirst) {
    TextureBudget budget(100);
    EXPECT_EQ(budget.keep("board", 40), Keys{});
    EXPECT_EQ(budget.keep("apple", 40), Keys{});
    EXPECT_TRUE(budget.use("board"));
    EXPECT_EQ(budget.keep("pear", 30), Keys{"apple"});
    EXPECT_FALSE(budget.use("apple"));
    EXPECT_EQ(budget.bytesKept(), 70u);
    EXPECT_EQ(budget.keep("plum", 80), (Keys{"board", "pear"}));
    EXPECT_EQ(budget.bytesKept(), 80u);
}

TEST(TextureBudget, APictureOverTheWholeBudgetIsKeptAlone) {
    TextureBudget budget(100);
    budget.keep("leaf", 10);
    budget.keep("cherry", 20);
    EXPECT_EQ(budget.keep("backdrop", 150), (Keys{"leaf", "cherry"}));
    EXPECT_TRUE(budget.use("backdrop"));
    EXPECT_EQ(budget.keep("leaf", 10), Keys{"backdrop"});
    EXPECT_EQ(budget.bytesKept(), 10u);
}

// A window dragged to a new size every frame asks for every picture at each size: the bytes kept
// stay within the budget however long the drag, and the pictures drawn every frame stay.
TEST(TextureBudget, AResizeDragStaysWithinTheBudget) {
    constexpr size_t most = 96u << 20;
    TextureBudget budget(most);
    budget.keep("score label", 4096);
    for (int width = 540; width < 1620; width += 3) {
        EXPECT_TRUE(budget.use("score label")) << "at width " << width;
        const size_t side = static_cast<size_t>(width) / 9;
        for (const char* fruit : {"apple", "pear", "plum", "cherry", "lemon", "grape"}) {
            budget.keep(std::string(fruit) + "@" + std::to_string(width), side * side * 4);
        }
        budget.keep("backdrop@" + std::to_string(width), static_cast<size_t>(width) * 1920 * 4);
        ASSERT_LE(budget.bytesKept(), most) << "at width " << width;
    }
}

} // namespace
