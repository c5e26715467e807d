/*
 * Checks boardProblem, which returns an empty text for a sound board and otherwise one naming the
 * broken rule and its place. Each test runs a live level without presentation until the board
 * settles, since several rules hold for settled boards alone. A table then pairs one deliberate
 * break with the words the answer must contain.
 */
#include "LiveLevel.h"

#include "engine/GamePiece.h"
#include "sim/BoardInvariants.h"

#include <gtest/gtest.h>

using namespace orchard;
using namespace orchard::testing;

namespace {

// A board broken on purpose, and what the check must say of it.
struct Breakage {
    const char* rule;
    // The cell named, or for a count what it says of it.
    const char* where;
    std::function<void(GameManager&)> breakBoard;
};

// Recolours the bottom three pieces of column 0 to match the lowest one; nothing moves, so of the
// settled board's rules the line is the one meant to break.
void lineUpColumn(GameManager& gm) {
    for (int y = 0; y < 3; ++y) {
        gm.iBoard(0, y).piece()->slotNum = gm.iBoard(0, 0).piece()->slotNum;
    }
}

const Breakage breakages[] = {
    {"no two cells share a piece", "cell [1, 0]",
     [](GameManager& gm) { gm.iBoard(1, 0).setPiece(gm.iBoard(0, 0).piece()); }},
    {"the piece a cell holds names that cell", "cell [0, 0]",
     [](GameManager& gm) { gm.iBoard(0, 0).piece()->master = &gm.iBoard(2, 3); }},
    {"a settled board has no empty playable cell", "cell [2, 2]",
     [](GameManager& gm) { gm.iBoard(2, 2).setPiece(nullptr); }},
    {"a settled board has no line", "cell [0, 0]", lineUpColumn},
    {"a settled board's pieces stand in their cells", "cell [4, 5]",
     [](GameManager& gm) {
         // Moves just the visual, 0.3 to the side; the cell still holds the piece.
         Transform& shown = gm.iBoard(4, 5).piece()->visual()->transform;
         shown.setPosition(shown.position() + Vec3{0.3f, 0.f, 0.f});
     }},
    {"counts and stocks never negative", "the moves made is -1", [](GameManager& gm) { gm.moves = -1; }},
};

TEST(BoardInvariants, ASettledBoardIsSound) {
    LiveLevel level(LevelSetup().withoutPresentation());
    level.engine.runFor(3.0);
    ASSERT_TRUE(level.gm->boardIsSettled());
    EXPECT_EQ(boardProblem(*level.gm), "");
}

// A full row of ice lets nothing fall through: the cell under it stays empty until the ice breaks.
TEST(BoardInvariants, ACellSealedUnderIceMayStayEmpty) {
    std::vector<std::array<int, 3>> iceRow;
    for (int x = 0; x < 7; ++x) {
        iceRow.push_back({x, 4, 4});
    }
    LiveLevel level(LevelSetup().playing(testLevel(iceRow)).withoutPresentation());
    level.engine.runFor(3.0);
    ASSERT_TRUE(level.gm->boardIsSettled());
    level.gm->iBoard(2, 3).setPiece(nullptr);
    EXPECT_EQ(boardProblem(*level.gm), "");
    // Cell [2, 2] still holds a piece that could fall into [2, 1], so this gap is not sealed by
    // the ice and must be reported.
    level.gm->iBoard(2, 1).setPiece(nullptr);
    EXPECT_NE(boardProblem(*level.gm).find("cell [2, 1]"), std::string::npos);
}

TEST(BoardInvariants, EachBrokenRuleIsNamedWithItsCell) {
    for (const Breakage& breakage : breakages) {
        // A fresh level for each entry keeps one break from showing up in the next answer.
        LiveLevel level(LevelSetup().withoutPresentation());
        level.engine.runFor(3.0);
        ASSERT_TRUE(level.gm->boardIsSettled());
        breakage.breakBoard(*level.gm);
        const std::string problem = boardProblem(*level.gm);
        EXPECT_NE(problem.find(std::string("\"") + breakage.rule + "\""), std::string::npos) << problem;
        EXPECT_NE(problem.find(breakage.where), std::string::npos) << problem;
    }
}

} // namespace
