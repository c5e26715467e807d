#include "GoalFixture.h"
#include "ScenarioFixture.h"

#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PieceTracker.h"
#include "extras/GP_TrayItem.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;
using Report = nlohmann::ordered_json;

namespace {

constexpr int hole = 1;
constexpr int lockPanel = 2;
constexpr int rockPanel = 3;
constexpr int icePanel = 4;

Report play(const json& scenario) {
    ScenarioOutcome outcome = runScenario(scenario);
    EXPECT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    return outcome.report;
}

std::vector<double> timesOf(const Report& report, const std::string& type) {
    std::vector<double> times;
    for (const auto& event : eventsOf(report, type)) {
        times.push_back(event["t"].get<double>());
    }
    return times;
}

bool matchedAtOneOf(const Report& report, double from, double until, const std::vector<json>& cells) {
    for (const auto& match : eventsOf(report, "match")) {
        const double t = match["t"].get<double>();
        const bool atACell = std::find(cells.begin(), cells.end(), match["at"]) != cells.end();
        if (atACell && t >= from && t <= until) {
            return true;
        }
    }
    return false;
}

int emptyCells(const Report& report) {
    int empty = 0;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 9; ++y) {
            empty += tokenAt(report, x, y) == "." ? 1 : 0;
        }
    }
    return empty;
}

// A bomb swapped with a line piece sends sweeps along three rows and three columns; the second
// drag swaps two pieces in row 7 just as a column sweep reaches them.
TEST(SwapCrossedByAPower, LosesItsPiecesWithoutCrashingOrCountingAMove) {
    const json rows = {"1 2 3 4 0 1 2",  "4 0 1 2 3 4 0", "2 3 4 0 1 2 3", "0 1 2 3 4 0 1", "3 4 0 H1 2 3 4",
                       "1 2 3 B0 0 1 2", "4 0 1 2 3 4 0", "2 3 4 0 1 2 3", ". 1 2 3 4 0 ."};
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const json scenario = {{"level", testLevel({{0, 0, hole}, {6, 0, hole}})},
                               {"seed", seed},
                               {"board", rows},
                               {"actions", {drag(0.5, 3, 3, 3, 4), drag(0.85, 2, 7, 3, 7)}},
                               {"until", 8.0}};
        const Report report = play(scenario);
        EXPECT_EQ(report["moves"], 1) << "the swap whose pieces the sweep took is no move";
        EXPECT_EQ(emptyCells(report), 2) << "every cell but the two holes is filled again";
        const auto settled = timesOf(report, "stabilize");
        const auto destroyed = timesOf(report, "destroy");
        ASSERT_FALSE(settled.empty());
        ASSERT_FALSE(destroyed.empty());
        EXPECT_GT(settled.back(), destroyed.back()) << "the board settles: no cell is left held by the swap";
    }
}

// The first swap clears three cells of the bottom row; the second puts a 4 into (3,1), above one
// of them, next to the 4s at (4,1) and (5,1). Gravity wants (3,1)'s piece as soon as the swap lets
// it go.
TEST(SwapAboveAnEmptyCell, ACountedMoveAlwaysMatchesThroughItsCells) {
    TestBoard board;
    board.set(1, 0, "3").set(2, 0, "3").set(3, 0, "1").set(3, 1, "3").set(3, 2, "4").set(4, 1, "4").set(5, 1,
                                                                                                        "4");
    int counted = 0;
    for (int step = 0; step <= 13; ++step) {
        const double at = 0.8 + 0.05 * step;
        SCOPED_TRACE("second drag at " + std::to_string(at));
        const json scenario = {{"level", testLevel()},
                               {"board", board.rows()},
                               {"actions", {drag(0.5, 3, 1, 3, 0), drag(at, 3, 2, 3, 1)}},
                               {"until", 3.0}};
        const Report report = play(scenario);
        const auto moves = timesOf(report, "move");
        ASSERT_FALSE(moves.empty());
        for (size_t n = 1; n < moves.size(); ++n) {
            ++counted;
            EXPECT_TRUE(matchedAtOneOf(report, moves[n], moves[n] + 0.2, {{3, 1}, {3, 2}}))
                << "the move at " << moves[n] << " matched nothing of its own";
        }
    }
    EXPECT_GT(counted, 0) << "some of the second swaps stand";
}

// Worms and five pieces carry a colour index that is no colour: lining it up with fruit of that
// index makes no line, so the swap goes back and costs nothing.
TEST(SwapOfPiecesOutOfColourLines, GoesBackWhenOnlyTheirIndexLinesUp) {
    struct Case {
        const char* what;
        const char* left;
        const char* right;
        bool fromLeft;
    };
    // Whatever moves into (4,4) sits next to the 0s at (5,4) and (6,4); nothing lines up at (3,4).
    const Case cases[] = {
        {"a worm of index 0 dragged next to two 0s", "W0", "2", true},
        {"a five piece dragged onto a worm", "F", "W0", true},
        {"a worm dragged onto a five piece", "F", "W0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestBoard board;
        board.set(5, 4, "0").set(6, 4, "0").set(3, 4, c.left).set(4, 4, c.right);
        const json swap = c.fromLeft ? drag(0.5, 3, 4, 4, 4) : drag(0.5, 4, 4, 3, 4);
        const json scenario = {
            {"level", testLevel()}, {"board", board.rows()}, {"actions", {swap}}, {"until", 1.5}};
        const Report report = play(scenario);
        EXPECT_EQ(report["moves"], 0);
        EXPECT_EQ(eventsOf(report, "swapBack").size(), 1u);
        EXPECT_EQ(report["board"], board.rows()) << "both pieces are back where they were";
    }
}

// While its sweep runs, the five piece sits invisible in its cell; a drag onto that cell must not
// swap it again and sweep a second colour.
TEST(SpentFivePiece, TakesNoSecondSwap) {
    for (const char* partner : {"3", "H3"}) {
        for (double again : {0.9, 1.2, 1.6}) {
            SCOPED_TRACE(std::string("five with ") + partner + ", dragged onto again at " +
                         std::to_string(again));
            TestBoard board;
            board.set(3, 4, "F").set(3, 5, partner);
            const json scenario = {{"level", testLevel()},
                                   {"board", board.rows()},
                                   {"actions", {drag(0.5, 3, 4, 3, 5), drag(again, 2, 5, 3, 5)}},
                                   {"until", 6.0}};
            const Report report = play(scenario);
            EXPECT_EQ(report["moves"], 1) << "only the first swap is a move";
        }
    }
}

// Locks, rocks and ice are drawn over their cell; reaching such a neighbour still ends the drag,
// so going on to another neighbour swaps nothing.
TEST(DragOverACoveredNeighbour, EndsThere) {
    for (int panel : {lockPanel, rockPanel, icePanel}) {
        SCOPED_TRACE("panel " + std::to_string(panel));
        // (3,5) is a neighbour of (3,4) and makes a line of 0s there, so a swap with it would stand.
        TestBoard board = stillBoard();
        board.set(3, 5, "0").set(2, 4, "0").set(1, 4, "0");
        GoalLevel level(testLevel({{4, 4, panel}}), json::object(), board);
        ASSERT_TRUE(level.runUntil([&] { return !level.eventsOf(GameEventType::stabilize).empty(); }, 2.0));
        PointerInput& pointer = level.engine.input();
        pointer.press(level.gm->iBoard(3, 4).position);
        pointer.move(level.gm->iBoard(4, 4).position);
        pointer.move(level.gm->iBoard(3, 5).position);
        pointer.release(level.gm->iBoard(3, 5).position);
        level.engine.runFor(1.0);
        EXPECT_EQ(level.gm->moves, 0);
        EXPECT_TRUE(level.eventsOf(GameEventType::swapBack).empty());
    }
}

// The booster tray's hand lets one swap stand that makes no line; unarmed, the same swap goes back.
TEST(BoosterHand, KeepsOneSwapWithoutALineAndIsSpentByIt) {
    for (bool armed : {true, false}) {
        SCOPED_TRACE(armed ? "hand armed" : "hand not armed");
        GoalLevel level(testLevel());
        ASSERT_TRUE(level.runUntil([&] { return !level.eventsOf(GameEventType::stabilize).empty(); }, 2.0));
        auto* tray = level.engine.activeScene().findComponent<GP_TrayItem>();
        ASSERT_NE(tray, nullptr);
        tray->bantayClicked = armed;
        // (4,6) and (5,6) of the still board make no line either way round.
        level.drag(4, 6, 5, 6);
        level.engine.runFor(1.0);
        EXPECT_EQ(level.gm->moves, armed ? 1 : 0);
        EXPECT_EQ(level.eventsOf(GameEventType::swapBack).size(), armed ? 0u : 1u);
        EXPECT_FALSE(tray->bantayClicked);
    }
}

// The lock is the piece's own: its visual still listens to the pointer, yet the drag swaps nothing
// until the lock is lifted. Dragged from either end of the one move on the board.
TEST(LockedPiece, TakesNoSwapUntilItIsUnlocked) {
    const ArrayRef cells[] = {{2, 0}, {3, 0}};
    for (size_t locked = 0; locked < 2; ++locked) {
        SCOPED_TRACE("locked piece at column " + std::to_string(cells[locked][0]));
        GoalLevel level(testLevel());
        ASSERT_TRUE(level.runUntil([&] { return !level.eventsOf(GameEventType::stabilize).empty(); }, 2.0));
        GamePiece& piece = *level.gm->iBoard(cells[locked]).piece();
        auto swapFrom = [&](const ArrayRef& from, const ArrayRef& to) {
            PointerInput& pointer = level.engine.input();
            pointer.press(level.gm->iBoard(from).position);
            pointer.move(level.gm->iBoard(to).position);
            pointer.release(level.gm->iBoard(to).position);
            level.engine.runFor(1.0);
        };
        piece.inputLocked = true;
        swapFrom(cells[locked], cells[1 - locked]);
        swapFrom(cells[1 - locked], cells[locked]);
        EXPECT_EQ(level.gm->moves, 0);
        EXPECT_TRUE(piece.visual()->getComponent<PieceTracker>()->enabled());
        piece.inputLocked = false;
        swapFrom(cells[locked], cells[1 - locked]);
        EXPECT_EQ(level.gm->moves, 1);
    }
}

} // namespace

// A hinted fruit swapped to no line glides back; a move elsewhere that changes the board in the
// meantime undoes the hint, and must not stop the fruit between two cells.
TEST(HintedFruit, GlidesAllTheWayBackWhenTheBoardChangesDuringItsRefusedSwap) {
    // Two moves: (2,0) with (3,0) and (2,7) with (3,7); each hinted fruit makes no line with the
    // fruit above it.
    TestBoard board = stillBoard();
    board.set(1, 7, "4").set(2, 7, "2").set(3, 7, "4");
    GoalLevel level(testLevel(), json::object(), board);
    ASSERT_TRUE(level.runUntil([&] { return !level.eventsOf(GameEventType::hint).empty(); }, 8.0));
    const GameEvent hint = level.eventsOf(GameEventType::hint).front();
    ASSERT_TRUE(hint.y == 0 || hint.y == 7) << hint.x << ", " << hint.y;
    level.drag(hint.x, hint.y, hint.x, hint.y + 1);
    level.engine.runFor(2.0 / 60.0);
    const int otherRow = hint.y == 0 ? 7 : 0;
    level.drag(2, otherRow, 3, otherRow);
    level.engine.runFor(3.0);
    ASSERT_EQ(level.gm->moves, 1);
    for (const auto& cell : level.gm->cells()) {
        const GameObject* shown = cell->isFilled() ? cell->piece()->visual() : nullptr;
        if (shown) {
            EXPECT_NEAR(shown->transform.position().x, cell->position.x, 0.01f)
                << cell->x() << ", " << cell->y();
            EXPECT_NEAR(shown->transform.position().y, cell->position.y, 0.01f)
                << cell->x() << ", " << cell->y();
        }
    }
}
