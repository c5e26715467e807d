#include "GoalFixture.h"

#include "engine/GamePiece.h"
#include "engine/PieceDefinition.h"
#include "sim/BoardTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orchard;
using namespace orchard::testing;

// A bot game tells boards apart by their tokens' numbers instead of their texts: two cells must
// have the same number exactly when they show the same token, worms of any look but the first
// showing "W0" alike.
TEST(BoardTokens, CellsHaveTheSameNumberExactlyWhenTheyShowTheSameToken) {
    TestBoard board = stillBoard();
    const char* specials[] = {"H1", "H2", "V1", "B1", "F", "S", "W0"};
    for (int x = 0; x < 7; ++x) {
        board.set(x, 8, specials[x]);
    }
    board.set(0, 7, "W1").set(1, 7, "W0");
    GoalLevel level(with(testLevel(), {{"targetBug", true}, {"soluongSau", {3, 1}}}), keepTheScore(), board);
    level.gm->iBoard(1, 7).piece()->look = 2;
    std::vector<std::string> tokens;
    std::vector<int64_t> codes;
    for (int y = 0; y < level.gm->boardHeight; ++y) {
        for (int x = 0; x < level.gm->boardWidth; ++x) {
            const Board& cell = level.gm->iBoard(x, y);
            tokens.push_back(tokenOf(cell));
            codes.push_back(tokenCode(cell, cell.isFilled() ? tokenSortOf(cell.piece()->pd->kindName()) : 0));
        }
    }
    ASSERT_EQ(tokens[static_cast<size_t>(8 * 7 + 6)], "W0");
    ASSERT_EQ(tokens[static_cast<size_t>(7 * 7 + 1)], "W0");
    for (size_t i = 0; i < tokens.size(); ++i) {
        for (size_t j = 0; j < tokens.size(); ++j) {
            EXPECT_EQ(codes[i] == codes[j], tokens[i] == tokens[j]) << tokens[i] << " and " << tokens[j];
        }
    }
}
