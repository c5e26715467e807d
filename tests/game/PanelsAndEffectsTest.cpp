/*
 * Plays small hand-made boards and checks what becomes of panels, special pieces, boards without a
 * move, and the effects and sounds that go with them. The first tests build a JSON plan from a
 * filler board plus a few changed cells, run it through runScenario and read the final board,
 * panels and events from the report. The LevelSceneTest tests load a live level instead, feed it
 * pointer input, step the engine and look at scene objects and a journal of events and sounds.
 * Both kinds share the same board builders, so the coordinates mean the same thing throughout,
 * with y = 0 at the bottom.
 */
#include "LiveLevel.h"

#include "effects/BoardEffects.h"
#include "effects/ScoreVisuals.h"
#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "sim/BoardTokens.h"
#include "sim/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace orchard {
namespace {

using json = nlohmann::json;
using Report = nlohmann::ordered_json;

// The level file, the board rows and the report lookups are all computed from these two sizes.
// Changing one of them also shifts the filler rows and cell coordinates that the tests spell out
// by hand.
constexpr int boardWidth = 7;
constexpr int boardHeight = 9;

// Panel numbers of the level files.
constexpr int holePanel = 1;
// A struck lock, shade, rock or ice cell turns into 0, the number of a plain cell, both in the
// level's "num" list and in the report's "panels".
constexpr int lockPanel = 2;
constexpr int rockPanel = 3;
constexpr int icePanel = 4;
constexpr int shadedPanel = 5;

struct Cell {
    int x;
    int y;
};

// A board token that replaces the filler at one cell.
struct Put {
    int x;
    int y;
    std::string token;
};

// The kind is one of the panel numbers above. Cells not listed stay 0, which is plain.
struct PanelAt {
    int x;
    int y;
    int kind;
};

// Every row counts up through the five colours and every column steps by two, so no swap on
// the filler lines up three: the cells a test puts are the only moves on the board.
std::string fillerToken(int x, int y) {
    // For example {3, 4} gives 3 + 2 * 4 = 11, and 11 % 5 = 1, so its token is "1". Row 0 reads 0
    // 1 2 3 4 0 1 and row 1 reads 2 3 4 0 1 2 3.
    return std::to_string((x + 2 * y) % 5);
}

// Scenario rows, top row first, x = 0 first.
std::vector<std::string> boardRows(const std::vector<Put>& puts) {
    // The grid is indexed [y][x] with y = 0 at the bottom, like the coordinates in the tests. The
    // order is turned round only when the rows are written out.
    std::vector<std::vector<std::string>> grid(boardHeight, std::vector<std::string>(boardWidth));
    for (int y = 0; y < boardHeight; ++y) {
        for (int x = 0; x < boardWidth; ++x) {
            grid[y][x] = fillerToken(x, y);
        }
    }
    // Puts are applied in list order, so the later of two at the same cell wins. The coordinates
    // index the grid directly and must lie within 0 to 6 for x and 0 to 8 for y.
    for (const Put& put : puts) {
        grid[put.y][put.x] = put.token;
    }
    std::vector<std::string> rows;
    // Going from y = 8 down to 0 puts the top row first, as the scenario expects.
    for (int y = boardHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < boardWidth; ++x) {
            // The space goes before each token but the first, so a row has no space at either end.
            // tokenAt splits the report's rows on the same separator.
            row += (x ? " " : "") + grid[y][x];
        }
        rows.push_back(row);
    }
    return rows;
}

// A level of plain cells except the given panels; the score goals are out of reach so that
// no test ends the game.
json levelFile(const std::vector<PanelAt>& panels) {
    std::vector<int> num(boardWidth * boardHeight, 0);
    for (const PanelAt& panel : panels) {
        // The list runs row by row from the bottom, unlike the board rows, which start at the top.
        // A panel at {3, 4} lands at index 4 * 7 + 3 = 31.
        num[static_cast<size_t>(panel.y * boardWidth + panel.x)] = panel.kind;
    }
    return {{"num", num},       {"loaiqua", {"apple", "banana", "grape", "orange", "pear"}},
            {"score1", 100000}, {"score2", 200000},
            {"score3", 300000}, {"targetMove", true},
            {"move", 30}};
}

// The plan has no actions yet; a test that drags something adds them afterwards. The run ends at
// the time given by until, which many tests choose so that the report catches the board at a
// particular stage.
json scenario(const std::vector<PanelAt>& panels, const std::vector<Put>& puts, double until) {
    return {{"level", levelFile(panels)}, {"board", boardRows(puts)}, {"until", until}};
}

// The inner braces hold numbers rather than a string key and a value, so the JSON library makes
// nested arrays of them: a drag from {4, 5} to {4, 4} becomes [[4, 5], [4, 4]].
json dragAction(double at, Cell from, Cell to) {
    return {{"at", at}, {"drag", {{from.x, from.y}, {to.x, to.y}}}};
}

// The checks are EXPECT and not ASSERT because an ASSERT returns without a value, which a function
// returning a Report cannot do. A failed run is therefore noted and its report still handed back.
// The height check matters to tokenAt and panelAt, which count rows from the top using
// boardHeight.
Report play(const json& plan) {
    ScenarioOutcome outcome = runScenario(plan);
    EXPECT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    EXPECT_EQ(outcome.report["board"].size(), static_cast<size_t>(boardHeight));
    return outcome.report;
}

std::string tokenAt(const Report& report, int x, int y) {
    // The report lists the top row first, so y = 0 is found at index 8 and y = 8 at index 0.
    std::istringstream row(report["board"][static_cast<size_t>(boardHeight - 1 - y)].get<std::string>());
    std::vector<std::string> tokens;
    for (std::string token; std::getline(row, token, ' ');) {
        tokens.push_back(token);
    }
    // A row that is too short gives an empty string, which equals no board token, so the
    // comparison in the test fails instead of reading past the end.
    return static_cast<size_t>(x) < tokens.size() ? tokens[static_cast<size_t>(x)] : "";
}

int panelAt(const Report& report, int x, int y) {
    // Panels come in the same top-first order as the board, but as arrays of numbers, so no
    // splitting is needed.
    return report["panels"][static_cast<size_t>(boardHeight - 1 - y)][static_cast<size_t>(x)].get<int>();
}

bool isAt(const Report& event, int x, int y) {
    // Not every event has to carry a cell. The key is tested first because reading a missing key
    // from a const JSON object is not allowed.
    return event.contains("at") && event["at"][0] == x && event["at"][1] == y;
}

// The events come back as copies, in the order of the report, so the first one found is the
// earliest listed.
std::vector<Report> eventsOf(const Report& report, const std::string& type) {
    std::vector<Report> found;
    for (const Report& event : report["events"]) {
        if (event["type"] == type) {
            found.push_back(event);
        }
    }
    return found;
}

// Tests use the number of events at one cell to show that something happened there exactly once,
// or not at all.
std::vector<Report> eventsAt(const Report& report, const std::string& type, int x, int y) {
    std::vector<Report> found;
    for (const Report& event : eventsOf(report, type)) {
        if (isAt(event, x, y)) {
            found.push_back(event);
        }
    }
    return found;
}

// Row 4 of the filler reads 3 4 0 1 2 3 4. With 1s put at {5, 4} and {6, 4} (and {3, 4} turned
// into a 4 so the line stays three long), dragging the 1 put at {4, 5} down lines up
// {4, 4} {5, 4} {6, 4}.
const std::vector<Put> rowFourLine = {{3, 4, "4"}, {5, 4, "1"}, {6, 4, "1"}, {4, 5, "1"}};
// The drag swaps the 1 at {4, 5} with the filler's 2 at {4, 4}. Row 4 goes from 3 4 0 4 2 1 1 to 3
// 4 0 4 1 1 1.
constexpr Cell rowFourFrom{4, 5};
constexpr Cell rowFourTo{4, 4};

// The extra puts are appended after the line's own, so they win at a shared cell and can break the
// line if they touch row 4. They serve mainly to empty the cell of a blocker beside it.
json rowFourMatch(const std::vector<PanelAt>& panels, const std::vector<Put>& extra, double until) {
    std::vector<Put> puts = rowFourLine;
    puts.insert(puts.end(), extra.begin(), extra.end());
    json plan = scenario(panels, puts, until);
    // json::array says plainly that this is a list with one action. Bare braces around a single
    // JSON value can be read as a copy of that value instead of a list.
    plan["actions"] = json::array({dragAction(0.1, rowFourFrom, rowFourTo)});
    return plan;
}

TEST(PanelsTest, LockedPieceCannotBeSwappedEitherWay) {
    struct Case {
        const char* what;
        Cell from;
        Cell to;
    };
    // Moving the 1 at {3, 4} right lines it up with the 1s at {5, 4} and {6, 4}.
    const std::vector<Put> puts = {{5, 4, "1"}, {6, 4, "1"}};
    // Both cases swap the same two cells and differ only in which one the drag starts from, so the
    // lock is checked as the source and as the target.
    const std::vector<Case> cases = {
        {"dragging the locked piece", {3, 4}, {4, 4}},
        {"dragging onto the locked piece", {4, 4}, {3, 4}},
    };
    for (const Case& drag : cases) {
        SCOPED_TRACE(drag.what);
        json plain = scenario({}, puts, 1.5);
        plain["actions"] = json::array({dragAction(0.1, drag.from, drag.to)});
        // This control run shows that the drag would make a line: row 4 turns from 3 4 0 1 2 1 1
        // into 3 4 0 2 1 1 1. Without it, the zero moves below could just as well come from a drag
        // that does nothing on any board.
        EXPECT_EQ(play(plain)["moves"], 1) << "without the lock the same drag is a move";

        json locked = scenario({{3, 4, lockPanel}}, puts, 1.5);
        locked["actions"] = json::array({dragAction(0.1, drag.from, drag.to)});
        const Report report = play(locked);
        EXPECT_EQ(report["moves"], 0);
        EXPECT_TRUE(eventsOf(report, "move").empty());
        // No swapBack means that the pieces were not swapped and then returned; the drag was
        // turned down before any swap began. The tokens 1 and 2 checked below are the filler's own
        // at these cells.
        EXPECT_TRUE(eventsOf(report, "swapBack").empty());
        EXPECT_TRUE(eventsOf(report, "match").empty());
        EXPECT_EQ(tokenAt(report, 3, 4), "1");
        EXPECT_EQ(tokenAt(report, 4, 4), "2");
        EXPECT_EQ(panelAt(report, 3, 4), lockPanel);
    }
}

TEST(PanelsTest, LockedPieceIsNotCountedAsAMove) {
    // Moving the 2 at {2, 0} right next to the 2s put at {4, 0} and {5, 0} is the board's only move.
    const std::vector<Put> puts = {{4, 0, "2"}, {5, 0, "2"}};
    // Row 0 reads 0 1 2 3 2 2 1, and swapping {2, 0} with {3, 0} makes it 0 1 3 2 2 2 1. The run
    // is long enough for the idle hint to appear, and the hint names the piece that has to move.
    const Report plain = play(scenario({}, puts, 6.0));
    EXPECT_TRUE(eventsOf(plain, "noMoreMoves").empty());
    const std::vector<Report> hints = eventsOf(plain, "hint");
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_TRUE(isAt(hints[0], 2, 0));

    // Locking that piece takes away the one move, so the board counts as stuck. Three seconds
    // leave room for the notice and for the reshuffle that follows it two seconds later.
    const Report locked = play(scenario({{2, 0, lockPanel}}, puts, 3.0));
    EXPECT_EQ(eventsOf(locked, "noMoreMoves").size(), 1u);
    EXPECT_EQ(eventsOf(locked, "reshuffle").size(), 1u);
}

// Locks and shaded tiles are struck only through their own piece: the one under a matched piece
// breaks into a plain cell, the one beside the match is left alone.
TEST(PanelsTest, PieceMatchedOnALockOrShadedTileBreaksItButNotItsNeighbour) {
    struct Case {
        int kind;
        const char* name;
    };
    for (const Case& panel : {Case{lockPanel, "LockedPanel"}, Case{shadedPanel, "ShadedPanel"}}) {
        SCOPED_TRACE(panel.name);
        // {5, 4} lies in the matched line, while {4, 3} lies directly under the matched cell {4,
        // 4}. One run therefore shows both the tile that is struck and the neighbour that is not.
        const Report report = play(rowFourMatch({{5, 4, panel.kind}, {4, 3, panel.kind}}, {}, 1.0));
        EXPECT_EQ(eventsOf(report, "match").size(), 1u);
        EXPECT_EQ(eventsAt(report, "destroy", 5, 4).size(), 1u);
        const std::vector<Report> hits = eventsAt(report, "panelHit", 5, 4);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0]["kind"], panel.name);
        // Loaded at -1, so the one hit takes it below zero.
        EXPECT_EQ(hits[0]["durability"], -2);
        EXPECT_EQ(panelAt(report, 5, 4), 0);

        EXPECT_TRUE(eventsAt(report, "panelHit", 4, 3).empty());
        EXPECT_EQ(panelAt(report, 4, 3), panel.kind);
        EXPECT_EQ(tokenAt(report, 4, 3), fillerToken(4, 3));
    }
}

TEST(PanelsTest, SpecialMadeOnAShadedTileClearsTheShade) {
    // Row 0 becomes 3 3 3 3 once the 3 put at {1, 1} is dragged onto the shaded {1, 0}.
    json plan = scenario({{1, 0, shadedPanel}}, {{0, 0, "3"}, {2, 0, "3"}, {1, 1, "3"}}, 0.5);
    // The 3 already standing at {3, 0} makes this a line of four, so a special is made at {1, 0}.
    // That cell ends with a piece on it and not empty, yet its shade must still be struck, exactly
    // once.
    plan["actions"] = json::array({dragAction(0.1, {1, 1}, {1, 0})});
    const Report report = play(plan);
    ASSERT_EQ(eventsAt(report, "special", 1, 0).size(), 1u);
    const std::vector<Report> hits = eventsAt(report, "panelHit", 1, 0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["kind"], "ShadedPanel");
    EXPECT_EQ(panelAt(report, 1, 0), 0);
    EXPECT_EQ(tokenAt(report, 1, 0), "V3");
}

TEST(PanelsTest, RockOrIceBesideAMatchIsSplashedIntoAPlainCellThatIsRefilled) {
    struct Case {
        int kind;
        const char* name;
    };
    for (const Case& panel : {Case{rockPanel, "RockPanel"}, Case{icePanel, "FrostPanel"}}) {
        SCOPED_TRACE(panel.name);
        // An empty blocker right under the cell the line is made at.
        const std::vector<PanelAt> panels = {{4, 3, panel.kind}};
        // This run without a match shows that the cell stays empty by itself, so a piece found
        // there later must have come in after the blocker broke.
        const Report before = play(scenario(panels, {{4, 3, "."}}, 1.0));
        EXPECT_EQ(tokenAt(before, 4, 3), ".") << "a blocker is never filled";

        // The longer run gives the column time to close up over the opened cell. Only the presence
        // of a piece is checked, not its colour.
        const Report report = play(rowFourMatch(panels, {{4, 3, "."}}, 3.0));
        EXPECT_EQ(eventsOf(report, "match").size(), 1u);
        const std::vector<Report> hits = eventsAt(report, "panelHit", 4, 3);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0]["kind"], panel.name);
        EXPECT_EQ(hits[0]["durability"], -2);
        EXPECT_EQ(panelAt(report, 4, 3), 0);
        EXPECT_NE(tokenAt(report, 4, 3), ".");
    }
}

TEST(PanelsTest, ShadedTileBesideAMatchIsNotSplashed) {
    // The rock at {3, 3} touches the matched {4, 4} at a corner, one column and one row away. The
    // match must leave it alone, so a splash does not go diagonally.
    const Report report = play(rowFourMatch({{4, 3, shadedPanel}, {3, 3, rockPanel}}, {}, 1.0));
    // The rock two cells from the match is not a neighbour of any matched cell either.
    EXPECT_TRUE(eventsOf(report, "panelHit").empty());
    EXPECT_EQ(panelAt(report, 4, 3), shadedPanel);
    EXPECT_EQ(panelAt(report, 3, 3), rockPanel);
}

TEST(PanelsTest, HoleHasNoPieceFromTheStart) {
    // The level's own board and a scenario board that puts a fruit there alike.
    json levelBoard = {{"level", levelFile({{3, 4, holePanel}, {0, 0, holePanel}})}, {"until", 0.2}};
    json puttingBoard = scenario({{3, 4, holePanel}, {0, 0, holePanel}}, {{3, 4, "2"}, {0, 0, "2"}}, 0.2);
    for (const json& plan : {levelBoard, puttingBoard}) {
        const Report report = play(plan);
        for (Cell hole : {Cell{3, 4}, Cell{0, 0}}) {
            EXPECT_EQ(tokenAt(report, hole.x, hole.y), ".") << hole.x << ", " << hole.y;
            EXPECT_EQ(panelAt(report, hole.x, hole.y), holePanel);
        }
    }
}

TEST(PanelsTest, HoleOverAFullColumnStaysEmpty) {
    // Nothing below the hole is missing, so the pieces above it have nowhere to fall. The filler
    // has no move and is reshuffled two seconds after the notice; a longer run would replace the
    // tokens compared here.
    const Report report = play(scenario({{3, 4, holePanel}}, {}, 2.0));
    EXPECT_EQ(tokenAt(report, 3, 4), ".");
    for (int y = 0; y < boardHeight; ++y) {
        if (y != 4) {
            EXPECT_EQ(tokenAt(report, 3, y), fillerToken(3, y)) << "y " << y;
        }
    }
}

TEST(PanelsTest, HoleLetsPiecesFallThroughWhileThereIsRoomBelow) {
    // Column 3 reads 3 0 2 4 (hole) 3 0 2 4 from the bottom. Dragging the 2 put at {4, 3} down
    // lines up {2, 2} {3, 2} {4, 2} and empties {3, 2} under the hole.
    json plan = scenario({{3, 4, holePanel}}, {{2, 2, "2"}, {4, 3, "2"}}, 4.0);
    plan["actions"] = json::array({dragAction(0.1, {4, 3}, {4, 2})});
    const Report report = play(plan);
    // Row 2 becomes 4 0 2 2 2 4 0 with the swap, and the match takes the 2 out of column 3. That
    // is the gap the pieces above then fill.
    ASSERT_EQ(eventsAt(report, "destroy", 3, 2).size(), 1u);
    // The 4 from y = 3 drops to 2, the 3 from y = 5 skips the hole and lands at 3, and the 0 from
    // y = 6 moves to 5. From the bottom, the column then starts 3 0 4 3 (hole) 0.
    EXPECT_EQ(tokenAt(report, 3, 2), "4") << "the piece under the hole fell one cell";
    EXPECT_EQ(tokenAt(report, 3, 3), "3") << "the piece over the hole passed through it";
    EXPECT_EQ(tokenAt(report, 3, 4), ".");
    EXPECT_EQ(tokenAt(report, 3, 5), "0");
    EXPECT_EQ(panelAt(report, 3, 4), holePanel);
}

TEST(SpecialShapesTest, MatchShapesMakeTheirSpecialAtTheCellThePieceMovedInto) {
    struct Case {
        const char* what;
        std::vector<Put> puts;
        // The piece dragged onto `at`; none when falling pieces make the shape.
        std::optional<Cell> from;
        Cell at;
        const char* kind;
        std::string token;
        std::vector<Cell> restOfTheShape;
        double until;
    };
    // Several shapes lean on filler cells that already have the right colour. In the T, the 3s at
    // {1, 1} and {2, 3} are filler; dragging the 3 from {2, 0} up to {2, 1} joins them to the puts
    // at {3, 1} and {2, 2}. Note that a vertical line of four makes the HorizontalPiece and a
    // horizontal one the VerticalPiece.
    const std::vector<Case> cases = {
        {"vertical line of four",
         {{3, 0, "2"}, {3, 3, "2"}, {4, 1, "2"}},
         Cell{4, 1},
         {3, 1},
         "HorizontalPiece",
         "H2",
         {{3, 0}, {3, 2}, {3, 3}},
         0.5},
        {"horizontal line of four",
         {{0, 0, "3"}, {2, 0, "3"}, {1, 1, "3"}},
         Cell{1, 1},
         {1, 0},
         "VerticalPiece",
         "V3",
         {{0, 0}, {2, 0}, {3, 0}},
         0.5},
        {"L of three and three",
         {{3, 0, "1"}, {4, 0, "1"}, {2, 1, "1"}, {2, 2, "1"}},
         Cell{1, 0},
         {2, 0},
         "BombPiece",
         "B1",
         {{3, 0}, {4, 0}, {2, 1}, {2, 2}},
         0.5},
        {"T of three and three",
         {{3, 1, "3"}, {2, 2, "3"}, {2, 0, "3"}},
         Cell{2, 0},
         {2, 1},
         "BombPiece",
         "B3",
         {{1, 1}, {3, 1}, {2, 2}, {2, 3}},
         0.5},
        {"line of five",
         {{0, 0, "3"}, {1, 0, "3"}, {2, 1, "3"}, {4, 0, "3"}},
         Cell{2, 1},
         {2, 0},
         "SpecialFive",
         "F",
         {{0, 0}, {1, 0}, {3, 0}, {4, 0}},
         0.5},
        // No single swap can close a line of six without a line of three already standing, so
        // two 3s fall into the gaps of 3 . 3 3 . 3 together.
        {"line of six",
         {{0, 0, "3"}, {1, 0, "."}, {2, 0, "3"}, {4, 0, "."}, {5, 0, "3"}, {4, 1, "3"}},
         std::nullopt,
         {1, 0},
         "SpecialSix",
         "S",
         {{0, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
         0.7},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.what);
        // Each case stops soon after its match. Combined with the delayed gravity, this lets the
        // matched cells still be read as "." before anything falls into them.
        json plan = scenario({}, shape.puts, shape.until);
        // Columns that wait a moment before closing up leave the board as the match left it.
        plan["settings"] = {{"GameManager", {{"delayedGravity", true}}}};
        // The line of six has no drag: the 3s at {1, 1} and {4, 1} fall into the gaps at {1, 0}
        // and {4, 0}, and the special must appear at the left one.
        if (shape.from) {
            plan["actions"] = json::array({dragAction(0.1, *shape.from, shape.at)});
        }
        const Report report = play(plan);
        const std::vector<Report> specials = eventsOf(report, "special");
        ASSERT_EQ(specials.size(), 1u);
        EXPECT_EQ(specials[0]["kind"], shape.kind);
        EXPECT_TRUE(isAt(specials[0], shape.at.x, shape.at.y)) << specials[0].dump();
        const std::vector<Report> matches = eventsOf(report, "match");
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0]["kind"], shape.kind);

        // The special survives the rest of its own match: nothing is destroyed at its cell
        // after it is made, and the rest of the shape is gone.
        const Report& events = report["events"];
        // The search starts at the special's own event, so a destroy reported at this cell earlier
        // would not count against it.
        auto made = std::find(events.begin(), events.end(), specials[0]);
        EXPECT_TRUE(std::none_of(made, events.end(), [&](const Report& event) {
            return event["type"] == "destroy" && isAt(event, shape.at.x, shape.at.y);
        }));
        EXPECT_EQ(tokenAt(report, shape.at.x, shape.at.y), shape.token);
        for (Cell cell : shape.restOfTheShape) {
            EXPECT_EQ(eventsAt(report, "destroy", cell.x, cell.y).size(), 1u) << cell.x << ", " << cell.y;
            EXPECT_EQ(tokenAt(report, cell.x, cell.y), ".") << cell.x << ", " << cell.y;
        }
    }
}

TEST(NoMoreMovesTest, BoardWithoutAMoveIsReshuffledTwoSecondsAfterTheNotice) {
    // The bare filler has neither a line nor a swap that would make one, so the game reaches the
    // notice without any input.
    const Report report = play(scenario({}, {}, 3.0));
    const std::vector<Report> notices = eventsOf(report, "noMoreMoves");
    const std::vector<Report> reshuffles = eventsOf(report, "reshuffle");
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_EQ(reshuffles.size(), 1u);
    // The gap is measured between the two events, so the time the board takes to settle before the
    // notice does not matter.
    EXPECT_NEAR(reshuffles[0]["t"].get<double>() - notices[0]["t"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(report["moves"], 0);
}

TEST(NoMoreMovesTest, ReshuffleDealsIceANewPieceButLeavesRocksAndHolesAlone) {
    const std::vector<PanelAt> panels = {{0, 0, rockPanel}, {3, 4, icePanel}, {6, 8, holePanel}};
    // Stopped right after the reshuffle, before the match check looks at the new board.
    const Report report = play(scenario(panels, {}, 2.5));
    ASSERT_EQ(eventsOf(report, "reshuffle").size(), 1u);
    EXPECT_EQ(tokenAt(report, 0, 0), fillerToken(0, 0));
    EXPECT_EQ(panelAt(report, 0, 0), rockPanel);
    EXPECT_EQ(tokenAt(report, 6, 8), ".");
    EXPECT_EQ(panelAt(report, 6, 8), holePanel);
    EXPECT_EQ(panelAt(report, 3, 4), icePanel);
    // The reshuffle names the kind of every piece it deals anew: all but the rock's, ice included.
    const auto dealt = std::count(report["log"].begin(), report["log"].end(), "NormalPiece");
    // 7 * 9 = 63 cells, less the rock and the hole, leaves 61 pieces dealt. The ice cell is among
    // them, which a count of 60 would contradict.
    EXPECT_EQ(dealt, boardWidth * boardHeight - 2);
}

// Stands in for the game's sound output and writes each one-shot clip into a journal owned by the
// fixture. Music calls are ignored, so a level's music does not get between the sounds that tests
// compare.
class RecordingSound final : public SoundOutput {
public:
    explicit RecordingSound(std::vector<std::string>& journal) : journal(journal) {}
    // The prefix tells sounds apart from the event names written to the same journal; sounds()
    // removes it again.
    void playOnce(std::string_view clip) override { journal.push_back("sound " + std::string(clip)); }
    void playMusic(std::string_view) override {}
    void pauseMusic() override {}

private:
    std::vector<std::string>& journal;
};

// The level scene built in this process, for what a report does not show: effects, texts,
// sounds. The journal holds game events and sounds in the order they happened.
class LevelSceneTest : public ::testing::Test, protected testing::LiveLevel {
protected:
    // Loads the level with sounds and events both going to the journal, which gives them one
    // common order. The result can be null, so each test asserts it before use.
    GameManager* load(const std::vector<Put>& puts, const std::vector<PanelAt>& panels = {},
                      const json& settings = json::object(), bool presentation = true) {
        testing::LevelSetup setup;
        setup.playing(levelFile(panels))
            .withSettings(settings)
            .onBoard(boardRows(puts))
            .before([this](Engine& game) { game.setSound(std::make_unique<RecordingSound>(journal)); })
            .hearing([this](const GameEvent& event) { journal.emplace_back(eventName(event.type)); });
        if (!presentation) {
            setup.withoutPresentation();
        }
        // The class name is needed because this load hides the one of the base class, and an
        // unqualified call would look no further than this function.
        return LiveLevel::load(setup);
    }

    // The whole gesture is handed to the input without stepping the engine, so the caller has to
    // step before the board responds.
    void drag(GameManager& gm, Cell from, Cell to) {
        engine.input().press(gm.iBoard(from.x, from.y).position);
        engine.input().move(gm.iBoard(to.x, to.y).position);
        engine.input().release(gm.iBoard(to.x, to.y).position);
    }

    // Counts over the whole list of collected events, not just the latest frame.
    size_t count(GameEventType type) const {
        return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                                 [&](const GameEvent& event) { return event.type == type; }));
    }

    // Steps frame by frame until `wanted` events of this type have happened.
    bool stepUntil(GameEventType type, size_t wanted, double seconds) {
        // The wanted number is a total, not a number of new events: after one match, waiting for
        // the next means asking for 2. If the total is already reached, no frame is stepped.
        // Otherwise stepping stops after the frame that reaches it, or when the time is up.
        const double end = engine.time() + seconds;
        while (count(type) < wanted && engine.time() < end) {
            engine.step();
        }
        // The count is checked again because the loop also ends on time, and the event may have
        // come in the very last frame.
        return count(type) >= wanted;
    }

    std::vector<std::string> sounds() const {
        std::vector<std::string> heard;
        for (const std::string& entry : journal) {
            // Finding the prefix at position 0 means the entry starts with it; the six characters
            // cut off below are "sound" and its space.
            if (entry.rfind("sound ", 0) == 0) {
                heard.push_back(entry.substr(6));
            }
        }
        return heard;
    }

    std::vector<std::string> journal;
};

// Visuals made from a template, which names each after the last part of its path.
std::vector<GameObject*> objectsNamed(Engine& engine, const std::string& name) {
    std::vector<GameObject*> found;
    for (SpriteRenderer* sprite : engine.activeScene().findComponents<SpriteRenderer>()) {
        if (sprite->gameObject().name == name) {
            found.push_back(&sprite->gameObject());
        }
    }
    return found;
}

// Depth is left out on purpose: some effects are drawn in front of their cell and have a different
// z. Tests that care about depth compare z separately.
bool samePlace(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
}

TEST_F(LevelSceneTest, DestroyedPieceLeavesTheDestroyEffectAtItsCell) {
    GameManager* gm = load(rowFourLine);
    ASSERT_NE(gm, nullptr);
    drag(*gm, rowFourFrom, rowFourTo);
    ASSERT_TRUE(stepUntil(GameEventType::match, 1, 1.0));
    const std::vector<GameObject*> effects = objectsNamed(engine, "destroy");
    // Three effects in total and one found at each of the three matched cells mean that no cell
    // has two and none appears elsewhere.
    EXPECT_EQ(effects.size(), 3u);
    for (Cell cell : {Cell{4, 4}, Cell{5, 4}, Cell{6, 4}}) {
        const Vec3 at = gm->iBoard(cell.x, cell.y).position;
        EXPECT_TRUE(
            std::any_of(effects.begin(), effects.end(),
                        [&](GameObject* effect) { return samePlace(effect->transform.position(), at); }))
            << cell.x << ", " << cell.y;
    }
}

struct Strike {
    const char* what;
    PanelAt panel;
    // The panel's own visual and the effect its strike plays, by template name.
    const char* skin;
    const char* effect;
    // Some strike effects are drawn in front of everything on the board.
    bool inFront;
};

// GoogleTest finds this function by the type of its argument and uses it to show the parameter in
// test output by its description.
void PrintTo(const Strike& strike, std::ostream* out) {
    *out << strike.what;
}

class PanelStrikeTest : public LevelSceneTest, public ::testing::WithParamInterface<Strike> {};

TEST_P(PanelStrikeTest, StruckPanelPlaysItsEffectAndLeavesOnlyAPlainTile) {
    const Strike& strike = GetParam();
    const Cell cell{strike.panel.x, strike.panel.y};
    std::vector<Put> puts = rowFourLine;
    // The panels tested at y = 3 are the rock and the ice, which start empty beside the match.
    // Those at y = 4 lie under the line and must keep their matching piece.
    if (cell.y == 3) {
        puts.push_back({cell.x, cell.y, "."});
    }
    GameManager* gm = load(puts, {strike.panel});
    ASSERT_NE(gm, nullptr);
    const size_t tiles = objectsNamed(engine, "tile").size();
    // There is one tile for each of the 63 cells, the panel's cell included. The same count after
    // the strike shows that no second tile is laid when the panel turns plain.
    EXPECT_EQ(tiles, static_cast<size_t>(boardWidth * boardHeight));
    ASSERT_EQ(objectsNamed(engine, strike.skin).size(), 1u);

    drag(*gm, rowFourFrom, rowFourTo);
    ASSERT_TRUE(stepUntil(GameEventType::panelHit, 1, 1.0));
    // One further frame passes before the objects are looked up, so the checks do not depend on
    // the visual going in the same frame as the hit.
    engine.step();
    EXPECT_TRUE(objectsNamed(engine, strike.skin).empty()) << "the panel's visual is gone";
    EXPECT_EQ(objectsNamed(engine, "tile").size(), tiles) << "the plain cell has one tile, as before";
    const std::vector<GameObject*> effects = objectsNamed(engine, strike.effect);
    ASSERT_EQ(effects.size(), 1u);
    const Vec3 at = effects[0]->transform.position();
    const Vec3 cellAt = gm->iBoard(cell.x, cell.y).position;
    EXPECT_TRUE(samePlace(at, cellAt));
    // An effect in front sits at a fixed depth of -10; the others share the depth of their cell.
    EXPECT_FLOAT_EQ(at.z, strike.inFront ? -10.f : cellAt.z);
}

// The lock and the shade are struck through the matched piece at {5, 4}, the rock and the ice from
// the matched cell {4, 4} above them.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelStrikeTest,
    ::testing::Values(Strike{"lock under the match", {5, 4, lockPanel}, "lock", "lockHit", true},
                      Strike{"shaded tile under the match", {5, 4, shadedPanel}, "shaded", "shadeHit", false},
                      Strike{"rock beside the match", {4, 3, rockPanel}, "rock", "rockHit", false},
                      Strike{"ice beside the match", {4, 3, icePanel}, "ice", "iceHit", true}));

TEST_F(LevelSceneTest, MakingASpecialPlaysTheConvertEffectAtItsCell) {
    GameManager* gm = load({{0, 0, "3"}, {2, 0, "3"}, {1, 1, "3"}});
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(objectsNamed(engine, "convert").empty());
    drag(*gm, {1, 1}, {1, 0});
    ASSERT_TRUE(stepUntil(GameEventType::special, 1, 1.0));
    const std::vector<GameObject*> effects = objectsNamed(engine, "convert");
    ASSERT_EQ(effects.size(), 1u);
    const Vec3 at = effects[0]->transform.position();
    EXPECT_TRUE(samePlace(at, gm->iBoard(1, 0).position));
    // The effect has its own fixed depth, so z is checked apart from the place.
    EXPECT_FLOAT_EQ(at.z, -5.f);
    engine.runFor(2.1);
    EXPECT_TRUE(objectsNamed(engine, "convert").empty()) << "removed after two seconds";
}

TEST_F(LevelSceneTest, ScoreTextOfEachMatchedCellShowsItsGain) {
    GameManager* gm = load(rowFourLine);
    ASSERT_NE(gm, nullptr);
    const BoardEffects* effects = engine.activeScene().findComponent<BoardEffects>();
    ASSERT_NE(effects, nullptr);
    drag(*gm, rowFourFrom, rowFourTo);
    ASSERT_TRUE(stepUntil(GameEventType::match, 1, 1.0));
    for (Cell cell : {Cell{4, 4}, Cell{5, 4}, Cell{6, 4}}) {
        HUDPopUp* hud = effects->scoreTextAt(cell.x, cell.y);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(hud->myLabel, nullptr);
        // Each of the three cells gains 16, which adds up to the score of 48 checked below.
        EXPECT_EQ(hud->myLabel->text, "+16") << cell.x << ", " << cell.y;
        EXPECT_GT(hud->transform().localScale.x, 0.f) << "shown";
    }
    EXPECT_EQ(gm->score, 48);
    engine.runFor(0.75);
    // The text is hidden by scaling it to zero, not by removing it, so it can still be looked up
    // here.
    EXPECT_EQ(effects->scoreTextAt(5, 4)->transform().localScale.x, 0.f) << "hidden again";
}

TEST_F(LevelSceneTest, ComboBannerShowsFromTheSecondMatchOfACascade) {
    // Dragging the 1 put at {0, 1} down lines up row 0's 1 1 1; columns 0 to 2 then drop one
    // cell and bring the 3s of row 1 down beside the 3 at {3, 0}, with no new piece needed.
    GameManager* gm =
        load({{2, 0, "1"}, {0, 1, "1"}, {2, 1, "3"}}, {}, {{"GameManager", {{"delayedGravity", false}}}});
    ASSERT_NE(gm, nullptr);
    GameObject* bannerObject = engine.find("ComboBanner");
    ASSERT_NE(bannerObject, nullptr);
    auto* banner = bannerObject->getComponent<TextMesh>();
    ASSERT_NE(banner, nullptr);
    // After the swap, row 0 starts 1 1 1 3 and row 1 starts 0 3 3 0. Clearing the three 1s and
    // dropping the columns by one gives 0 3 3 3, the second match.
    drag(*gm, {0, 1}, {0, 0});

    ASSERT_TRUE(stepUntil(GameEventType::match, 1, 1.0));
    engine.runFor(0.1);
    EXPECT_EQ(gm->currentCombo, 1);
    // Only the word is searched for, so the test does not depend on what text the banner holds
    // before its first use.
    EXPECT_EQ(banner->text.find("Combo"), std::string::npos) << "a single match shows no banner";
    EXPECT_EQ(bannerObject->transform.localScale.x, 0.f);

    // The 2 counts the first match as well, so this waits for one more.
    ASSERT_TRUE(stepUntil(GameEventType::match, 2, 2.0));
    EXPECT_EQ(gm->currentCombo, 2);
    EXPECT_EQ(banner->text, "Combo\n2");
    engine.runFor(0.25);
    EXPECT_GT(bannerObject->transform.localScale.x, 0.f) << "the banner grows in";
}

TEST_F(LevelSceneTest, NoMoreMovesNoticeAppearsAndSwells) {
    GameManager* gm = load({});
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(engine.activeScene().findComponent<NoMoreMoves>(), nullptr);
    ASSERT_TRUE(stepUntil(GameEventType::noMoreMoves, 1, 2.0));
    NoMoreMoves* notice = engine.activeScene().findComponent<NoMoreMoves>();
    ASSERT_NE(notice, nullptr);
    // The scale is read in the frame of the notice and compared as a ratio, so the size the notice
    // starts with does not matter.
    const float shown = notice->transform().localScale.x;
    engine.runFor(0.6);
    EXPECT_NEAR(notice->transform().localScale.x, 2.f * shown, 1e-3f);
}

TEST_F(LevelSceneTest, SwapThatMakesNoLinePlaysSwitchThenBadMove) {
    GameManager* gm = load({});
    ASSERT_NE(gm, nullptr);
    drag(*gm, {2, 2}, {3, 2});
    ASSERT_TRUE(stepUntil(GameEventType::swapBack, 1, 1.0));
    // The extra time lets a sound that follows the swapBack event arrive, and would also reveal
    // any sound too many.
    engine.runFor(0.3);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"switch", "badMove"}));
}

TEST_F(LevelSceneTest, SwapThatMakesALinePlaysSwitchThenDropForTheMatch) {
    GameManager* gm = load(rowFourLine);
    ASSERT_NE(gm, nullptr);
    drag(*gm, rowFourFrom, rowFourTo);
    ASSERT_TRUE(stepUntil(GameEventType::match, 1, 1.0));
    const auto match = std::find(journal.begin(), journal.end(), "match");
    // The match event is known to be in the journal, since stepUntil has just seen it. This makes
    // sure that an entry follows it before that entry is read.
    ASSERT_NE(match + 1, journal.end());
    EXPECT_EQ(*(match + 1), "sound drop");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"switch", "drop"}));
}

TEST_F(LevelSceneTest, WithoutPresentationAMatchPlaysNoSoundAndLeavesNoEffect) {
    GameManager* gm = load(rowFourLine, {}, json::object(), false);
    ASSERT_NE(gm, nullptr);
    drag(*gm, rowFourFrom, rowFourTo);
    ASSERT_TRUE(stepUntil(GameEventType::match, 1, 1.0));
    // Three destroyed pieces and a score of 48 are what the same drag gives with presentation on,
    // so the rules of the game run unchanged without it.
    EXPECT_EQ(count(GameEventType::destroy), 3u);
    EXPECT_EQ(gm->score, 48);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(objectsNamed(engine, "destroy").empty());
    EXPECT_EQ(engine.activeScene().findComponent<BoardEffects>(), nullptr);
}

TEST_F(LevelSceneTest, DragOntoALockPlaysNothing) {
    GameManager* gm = load({{5, 4, "1"}, {6, 4, "1"}}, {{3, 4, lockPanel}});
    ASSERT_NE(gm, nullptr);
    drag(*gm, {4, 4}, {3, 4});
    // A whole second passes, so a late sound would be caught too. Even the "switch" of an ordinary
    // swap must be missing.
    engine.runFor(1.0);
    EXPECT_TRUE(sounds().empty());
}

// Where the board's cells cover, edge to edge.
struct Area {
    float left;
    float right;
    float bottom;
    float top;
};

// A cell's position is its centre, so half a cell is added on every side. Cell {0, 0} gives the
// left and bottom edges, the last cell the right and top ones.
Area boardArea(GameManager& gm) {
    const Vec3 first = gm.iBoard(0, 0).position;
    const Vec3 last = gm.iBoard(gm.boardWidth - 1, gm.boardHeight - 1).position;
    const float half = gm.size * 0.5f;
    return {first.x - half, last.x + half, first.y - half, last.y + half};
}

bool shownInside(const SpriteRenderer& shown, const Area& area) {
    const Vec3 at = shown.transform().position();
    const Vec3 scale = shown.transform().lossyScale();
    // The absolute value keeps the width positive when a sprite is mirrored by a negative scale.
    // The slack below absorbs float rounding for sprites that end exactly on the board's edge.
    const float halfWidth = shown.width * std::abs(scale.x) * 0.5f;
    const float halfHeight = shown.height * std::abs(scale.y) * 0.5f;
    constexpr float slack = 1e-3f;
    return at.x - halfWidth >= area.left - slack && at.x + halfWidth <= area.right + slack &&
           at.y - halfHeight >= area.bottom - slack && at.y + halfHeight <= area.top + slack;
}

// Two line pieces swapped together fire a row and a column through the board's middle: every
// visible part of both beams stays on the board, and nothing of them is left once they faded.
TEST_F(LevelSceneTest, LineBeamsStayOnTheBoardAndAreGoneOnceFaded) {
    GameManager* gm = load({{3, 4, "H3"}, {4, 4, "V1"}});
    ASSERT_NE(gm, nullptr);
    const Area area = boardArea(*gm);
    drag(*gm, {3, 4}, {4, 4});
    size_t partsSeen = 0;
    // Ninety frames make up the 1.5 seconds named in the message further down.
    for (int frame = 0; frame < 90; ++frame) {
        engine.step();
        for (const char* part : {"beamCellH", "beamCellV", "beamFront"}) {
            for (GameObject* each : objectsNamed(engine, part)) {
                const auto* shown = each->getComponent<SpriteRenderer>();
                // Parts that are fully transparent are not seen by the player, so they may lie
                // outside the board.
                if (shown->color.a > 0.f) {
                    ++partsSeen;
                    EXPECT_TRUE(shownInside(*shown, area)) << part << " at frame " << frame;
                }
            }
        }
    }
    // Without this, the test would pass if no beam were ever drawn, because the checks in the loop
    // would not run.
    EXPECT_GT(partsSeen, 0u) << "the beams showed";
    for (const char* part : {"beamCellH", "beamCellV", "beamFront"}) {
        EXPECT_TRUE(objectsNamed(engine, part).empty()) << part << " left after 1.5 s";
    }
}

// Two swapped bombs blast again and again while the view still shakes from the last: it shakes,
// and it comes to rest exactly where it stood.
TEST_F(LevelSceneTest, ShakenViewComesToRestWhereItStood) {
    GameManager* gm = load({{3, 4, "B3"}, {4, 4, "B1"}});
    ASSERT_NE(gm, nullptr);
    Camera* camera = engine.mainCamera();
    ASSERT_NE(camera, nullptr);
    const Vec3 home = camera->transform().position();
    drag(*gm, {3, 4}, {4, 4});
    float reach = 0.f;
    // The view is followed far beyond the swap, so that the last blast and its shake have ended
    // when the resting place is compared.
    for (int frame = 0; frame < 300; ++frame) {
        engine.step();
        reach = std::max(reach, distance2d(camera->transform().position(), home));
    }
    // The lower bound shows that the view moved at all; the upper one would catch overlapping
    // shakes that add up.
    EXPECT_GT(reach, 0.03f);
    EXPECT_LT(reach, 0.3f);
    // The comparison is exact: even a tiny offset left behind by one shake and carried into the
    // next would fail it.
    EXPECT_EQ(camera->transform().position(), home);
}

struct PowerSwap {
    const char* what;
    // Swapped: the first from {3, 4} onto the second at {4, 4}.
    const char* first;
    const char* second;
    // The first sounds of the power, in order.
    std::vector<std::string> heard;
};

void PrintTo(const PowerSwap& swap, std::ostream* out) {
    *out << swap.what;
}

class PowerSoundTest : public LevelSceneTest, public ::testing::WithParamInterface<PowerSwap> {};

TEST_P(PowerSoundTest, SwappedSpecialsPlayTheirPowersSounds) {
    const PowerSwap& swap = GetParam();
    // The two specials lie side by side in the middle of the board, so the swap sets off their
    // joint power without needing a line.
    GameManager* gm = load({{3, 4, swap.first}, {4, 4, swap.second}});
    ASSERT_NE(gm, nullptr);
    drag(*gm, {3, 4}, {4, 4});
    engine.runFor(0.25);
    const std::vector<std::string> heard = sounds();
    // The length is asserted first because the next line takes that many entries from the front; a
    // shorter list would be read past its end.
    ASSERT_GE(heard.size(), swap.heard.size());
    // Only the opening sounds are compared, since the pieces a power clears can lead to more
    // sounds within the same quarter second.
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + static_cast<long>(swap.heard.size())),
              swap.heard);
}

// None of these lists starts with "switch", the sound of an ordinary swap, so the first sound
// heard must already be that of the power.
INSTANTIATE_TEST_SUITE_P(
    Powers, PowerSoundTest,
    ::testing::Values(PowerSwap{"two line pieces", "H3", "V1", {"horizontal", "horizontal"}},
                      PowerSwap{"a bomb and a line piece", "B3", "H1", {"bomb", "horizontal"}},
                      PowerSwap{"two bombs", "B3", "B1", {"bomb", "bomb"}},
                      PowerSwap{"a five and a fruit", "F", "1", {"matchFive"}},
                      PowerSwap{"a five and a line piece", "F", "H1", {"specialMatch"}},
                      PowerSwap{"a five and a bomb", "F", "B1", {"bomb", "bomb"}},
                      PowerSwap{"two fives", "F", "F", {"bomb"}}));

} // namespace
} // namespace orchard
