/*
 * Checks how the board is drawn. One test runs the same still board twice in step, with and
 * without presentation, and compares the pieces' scale and collider radius, so that the glow's
 * breathing is shown to stay on the glow object. The other walks the cells of a default level and
 * compares each tile's sprite with the shade its coordinates call for.
 */
#include "LiveLevel.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GamePiece.h"
#include "platform/Colliders.h"
#include "platform/Visuals.h"
#include "scenes/Breathing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace orchard;
using namespace orchard::testing;

namespace {

// Every special kind, still, with nothing to match: the board only idles, hints included.
const std::vector<std::string> specialsBoard = {"1 2 3 4 0 1 2", "S 0 1 2 3 4 0",   "2 3 4 0 1 2 3",
                                                "0 1 2 3 4 0 1", "3 4 0 H1 2 3 4",  "1 2 3 B0 0 1 2",
                                                "4 0 1 F 3 4 0", "2 3 V2 H3 1 2 3", "0 1 2 3 4 0 1"};
struct Cell {
    int x;
    int y;
};
// The texts above list the top row first, so the second of nine is y = 7: its leading S is cell
// {0, 7}, and H1 in the fifth is {3, 4}.
const Cell specialCells[] = {{0, 7}, {3, 4}, {3, 3}, {3, 2}, {2, 1}, {3, 1}};

GameObject& visualAt(LiveLevel& level, Cell cell) {
    GameObject* shown = level.gm->iBoard(cell.x, cell.y).piece()->visual();
    EXPECT_NE(shown, nullptr);
    return *shown;
}

} // namespace

// A special's glow breathes on its own object: the piece keeps the size and collider it has
// without presentation, also after the idle hint has measured it again.
TEST(BoardLooks, SpecialsBreatheWithoutChangingThePiece) {
    LiveLevel presented(LevelSetup().onBoard(specialsBoard));
    LiveLevel bare(LevelSetup().onBoard(specialsBoard).withoutPresentation());
    std::vector<float> glowScales;
    // Eighty steps of 0.1 make eight seconds, with both levels advanced equally so that their
    // pieces can be compared exactly afterwards.
    for (int tenth = 0; tenth < 80; ++tenth) {
        presented.engine.runFor(0.1);
        bare.engine.runFor(0.1);
        glowScales.push_back(visualAt(presented, specialCells[0]).findChild("glow")->transform.localScale.x);
    }
    EXPECT_LT(*std::min_element(glowScales.begin(), glowScales.end()), 0.95f);
    EXPECT_GT(*std::max_element(glowScales.begin(), glowScales.end()), 1.05f);
    for (const Cell cell : specialCells) {
        SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y));
        GameObject& withGlow = visualAt(presented, cell);
        GameObject& plain = visualAt(bare, cell);
        ASSERT_NE(withGlow.findChild("glow"), nullptr);
        EXPECT_NE(withGlow.findChild("glow")->getComponent<Breathing>(), nullptr);
        EXPECT_EQ(plain.findChild("glow"), nullptr);
        EXPECT_EQ(withGlow.transform.localScale.x, plain.transform.localScale.x);
        EXPECT_EQ(withGlow.getComponent<CircleCollider2D>()->worldShape().radius,
                  plain.getComponent<CircleCollider2D>()->worldShape().radius);
    }
}

// The board's tiles alternate two shades like a checkerboard, whatever the cell.
TEST(BoardLooks, TilesAlternateTwoShades) {
    LiveLevel level(LevelSetup{});
    level.engine.runFor(0.1);
    int tiles = 0;
    for (int y = 0; y < level.gm->boardHeight; ++y) {
        for (int x = 0; x < level.gm->boardWidth; ++x) {
            const Board& cell = level.gm->iBoard(x, y);
            // A cell may have no panel or no tile; it is passed over, and the count at the end
            // keeps the test from passing on skipped cells.
            GameObject* tile = cell.panel ? cell.panel->defaultPanel.get() : nullptr;
            if (!tile) {
                continue;
            }
            ++tiles;
            // An even sum takes the first shade: (0, 0) is tile, (1, 0) is tile2 and (1, 1) is
            // tile again.
            const std::string shade = (x + y) % 2 == 0 ? "art/panels/tile" : "art/panels/tile2";
            EXPECT_EQ(tile->getComponent<SpriteRenderer>()->sprite, shade) << x << "," << y;
        }
    }
    EXPECT_GT(tiles, 50);
}
