/*
 * Checks how special pieces are made, what each power clears and when, and what happens when two
 * of them are swapped. Most tests lay out a board of tokens, play one drag through the simulator
 * and load the report into `Seen`, which indexes clear times and scores by cell. Expected results
 * are built from sets of cells plus a delay for each cell, counted from the match, the end of the
 * swap or the moment a power reached a piece. Tests that need more than a report shows run the
 * level scene in process through `PiecesLevel`.
 */
#include "LiveLevel.h"
#include "ScenarioFixture.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "extras/GP_TrayBasket.h"
#include "level/WinningConditions.h"
#include "pieces/SpecialKinds.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneSettings.h"
#include "sim/BoardTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;
using Report = nlohmann::ordered_json;

namespace {

// The helpers below clip to this size, so it has to match the boards that `TestBoard` lays out.
constexpr int width = 7;
constexpr int height = 9;
constexpr double frame = 1.0 / 60.0;
// Seconds from the move event to the end of the swap, from where the combined powers are timed.
constexpr double swapTime = 0.2;

// The defaulted comparison orders by x and then y, which is the grid order the sweeps follow, and
// also supplies the equality the sets need.
struct Cell {
    int x = 0;
    int y = 0;
    auto operator<=>(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, Cell cell) {
    return out << "(" << cell.x << "," << cell.y << ")";
}

using Cells = std::set<Cell>;

Cells rowOf(int y) {
    Cells cells;
    for (int x = 0; x < width; ++x) {
        cells.insert({x, y});
    }
    return cells;
}

Cells columnOf(int x) {
    Cells cells;
    for (int y = 0; y < height; ++y) {
        cells.insert({x, y});
    }
    return cells;
}

// The cells within `radius` of `centre` on the board, the centre included.
Cells squareAround(Cell centre, int radius) {
    // Cells off the board are left out: radius 1 gives nine cells around {3, 4} but four around
    // {0, 0}.
    Cells cells;
    for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
        for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
            if (x >= 0 && y >= 0 && x < width && y < height) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

// Takes the first set by value, so the caller's set stays as it was; cells in both sets count
// once.
Cells joined(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

Cells wholeBoard() {
    Cells cells;
    for (int y = 0; y < height; ++y) {
        cells = joined(cells, rowOf(y));
    }
    return cells;
}

Cells without(Cells a, const Cells& b) {
    // Cells of `b` that are not in `a` are passed over, so callers may subtract a whole row or
    // square.
    for (Cell cell : b) {
        a.erase(cell);
    }
    return a;
}

// Counts steps along the grid, not the diagonal: {0, 4} to {4, 4} is 4 and {6, 0} to {0, 8} is 14.
// The delays of lines and diamond waves are multiples of this.
int steps(Cell a, Cell b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// The colour of a fruit token, or -1 for a piece of no colour.
int colourOf(const std::string& token) {
    // Two-character tokens such as "H1" or "W0" give -1 here even though they hold a digit;
    // `fruitOf` handles line pieces and bombs itself.
    if (token.size() == 1 && token[0] >= '0' && token[0] <= '8') {
        return token[0] - '0';
    }
    return -1;
}

// The pieces a sweep of one colour strikes (fruit, line pieces and bombs of that colour), in
// grid order, x outer, y inner: the order of the sweep.
std::vector<Cell> fruitOf(const TestBoard& board, int colour) {
    // A vector and not a set, because callers use the index of a cell to work out when its turn
    // comes.
    std::vector<Cell> found;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // For colour 2 the tokens "2", "H2", "V2" and "B2" count, while "W2" and "F" do not.
            const std::string& token = board.cells[x][y];
            const bool coloured =
                colourOf(token) == colour ||
                (token.size() == 2 && std::string("HVB").find(token[0]) != std::string::npos &&
                 token[1] - '0' == colour);
            if (coloured) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

// What a player saw of one play: when each cell was first cleared, what every cell scored,
// and the pieces that became special.
struct Seen {
    // `cleared` keeps one time for a cell while `destroys` keeps every event, so comparing their
    // sizes shows whether a cell was destroyed twice.
    Report report;
    std::map<Cell, double> cleared;
    std::map<Cell, std::vector<long long>> scores;
    std::vector<Report> specials;
    std::vector<Report> destroys;
    // Stays at -1 when the report has no move, so times may be counted from it only after a move
    // was played.
    double moveAt = -1.0;

    explicit Seen(Report played) : report(std::move(played)) {
        for (const auto& event : report["events"]) {
            const double t = event["t"].get<double>();
            // Only the first move sets the time; a later one leaves it alone.
            if (event["type"] == "move" && moveAt < 0) {
                moveAt = t;
            }
            // Comes after the move check, so a move's time is taken even if its event names no
            // cell.
            if (!event.contains("at")) {
                continue;
            }
            const Cell at{event["at"][0].get<int>(), event["at"][1].get<int>()};
            if (event["type"] == "destroy") {
                // `emplace` does nothing for a cell already present, so the earliest time stays.
                cleared.emplace(at, t);
                destroys.push_back(event);
            } else if (event["type"] == "score") {
                // Amounts are appended and not summed, so a cell that scored twice can be told
                // from one that scored double.
                scores[at].push_back(event["amount"].get<long long>());
            } else if (event["type"] == "special") {
                specials.push_back(event);
            }
        }
    }

    Cells clearedCells() const {
        Cells cells;
        for (const auto& [cell, t] : cleared) {
            cells.insert(cell);
        }
        return cells;
    }

    // Delays run on whole frames: a cell may go up to two frames after its time, never before.
    void expectClearedAt(Cell cell, double expected) const {
        // The 1e-6 absorbs rounding, and two frames allow about 0.033 s of lateness. A failed
        // ASSERT here leaves only this function, and the calling test goes on.
        auto found = cleared.find(cell);
        ASSERT_NE(found, cleared.end()) << cell << " was not cleared";
        EXPECT_GE(found->second, expected - 1e-6) << cell << " went too early";
        EXPECT_LE(found->second, expected + 2 * frame + 1e-6) << cell << " went too late";
    }

    void expectEachScored(const Cells& cells, long long amount) const {
        for (Cell cell : cells) {
            auto found = scores.find(cell);
            ASSERT_NE(found, scores.end()) << cell << " scored nothing";
            // Compares the whole list, so a second score fails even when the first amount is
            // right.
            EXPECT_EQ(found->second, std::vector<long long>{amount}) << cell;
        }
    }
};

// Gravity passes are held off, so nothing falls or refills while a power plays out and what is
// cleared stays clear.
json stillBoard() {
    return {{"GameManager", {{"gameUpdateSpeed", 60}}}};
}

// Settings default to the still board. A null `settings` leaves the member out of the scenario, so
// the level runs with its ordinary speeds.
Seen play(const TestBoard& board, const json& actions, double until, json settings = stillBoard(),
          const json& level = testLevel()) {
    json scenario = {{"level", level}, {"board", board.rows()}, {"actions", actions}, {"until", until}};
    if (!settings.is_null()) {
        scenario["settings"] = std::move(settings);
    }
    ScenarioOutcome outcome = runScenario(scenario);
    // Not fatal, because the function must return a value; the outcome's error text is added to
    // the failure.
    EXPECT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    return Seen(outcome.report);
}

// The drag starts at 0.5 s, so `until` has to cover that half second, the swap and the whole
// power.
Seen playDrag(const TestBoard& board, Cell from, Cell to, double until = 3.0, json settings = stillBoard()) {
    return play(board, json::array({drag(0.5, from.x, from.y, to.x, to.y)}), until, std::move(settings));
}

// ---------------------------------------------------------------------------------------------
// Making special pieces.

struct Making {
    // One shape and what it should become. `puts` are the tokens laid over the default board, and
    // the drag from `from` to `to` completes the shape.
    const char* what;
    std::vector<std::pair<Cell, const char*>> puts;
    Cell from;
    Cell to;
    // The name that both the match event and the special event report.
    const char* kind;
    // The board token the new piece shows.
    char token;
    // The rest of the lines, cleared as the special appears at `to`.
    Cells rest;
    // The combo factor is already included: 32 is 20 times 1.6, 48 is 30, 80 is 50 and 96 is 60.
    int scorePerCell;
    int baskets;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's description
// instead of its raw bytes.
void PrintTo(const Making& making, std::ostream* out) {
    *out << making.what;
}

TestBoard boardFor(const Making& making) {
    TestBoard board;
    // Later puts win over earlier ones in the same cell, and over the default token there.
    for (const auto& [cell, token] : making.puts) {
        board.set(cell.x, cell.y, token);
    }
    return board;
}

// Each shape is made by dragging a 0 into the cell at `to`; the match there scores every cell
// with the making kind's score times the first combo's factor of 1.6.
// clang-format off
const Making makings[] = {
    {"a row of four makes a vertical line piece",
     {{{1, 4}, "0"}, {{2, 4}, "0"}, {{4, 4}, "0"}, {{3, 5}, "0"}},
     {3, 5}, {3, 4}, "VerticalPiece", 'V', {{1, 4}, {2, 4}, {4, 4}}, 32, 1},
    {"a column of four makes a horizontal line piece",
     {{{3, 1}, "0"}, {{3, 2}, "0"}, {{3, 4}, "0"}, {{2, 3}, "0"}},
     {2, 3}, {3, 3}, "HorizontalPiece", 'H', {{3, 1}, {3, 2}, {3, 4}}, 32, 1},
    {"an L of three and three makes a bomb at its corner",
     {{{5, 3}, "0"}, {{3, 4}, "0"}, {{3, 5}, "0"}, {{3, 6}, "2"}, {{2, 3}, "0"}},
     {2, 3}, {3, 3}, "BombPiece", 'B', {{4, 3}, {5, 3}, {3, 4}, {3, 5}}, 48, 2},
    {"a T makes a bomb where its bar meets its stem",
     {{{2, 3}, "0"}, {{3, 4}, "0"}, {{3, 5}, "0"}, {{3, 6}, "2"}, {{3, 2}, "0"}},
     {3, 2}, {3, 3}, "BombPiece", 'B', {{2, 3}, {4, 3}, {3, 4}, {3, 5}}, 48, 2},
    {"a row of four crossing a column of three makes a bomb, not a line piece",
     {{{2, 3}, "0"}, {{5, 3}, "0"}, {{3, 4}, "0"}, {{3, 5}, "0"}, {{3, 6}, "2"}, {{3, 2}, "0"}},
     {3, 2}, {3, 3}, "BombPiece", 'B', {{2, 3}, {4, 3}, {5, 3}, {3, 4}, {3, 5}}, 48, 2},
    {"a row of five makes a five piece, not a line piece",
     {{{1, 4}, "0"}, {{2, 4}, "0"}, {{4, 4}, "0"}, {{5, 4}, "0"}, {{3, 5}, "0"}},
     {3, 5}, {3, 4}, "SpecialFive", 'F', {{1, 4}, {2, 4}, {4, 4}, {5, 4}}, 80, 5},
    {"a row of five crossing a column of three makes a five piece, not a bomb",
     {{{1, 4}, "0"}, {{2, 4}, "0"}, {{4, 4}, "0"}, {{5, 4}, "0"}, {{3, 3}, "0"}, {{3, 2}, "0"},
      {{3, 1}, "2"}, {{3, 5}, "0"}},
     {3, 5}, {3, 4}, "SpecialFive", 'F', {{1, 4}, {2, 4}, {4, 4}, {5, 4}, {3, 3}, {3, 2}}, 80, 5},
    // No single swap completes a line of six without a line of three already standing, so this
    // one stands from the start; the first check finds it at its first cell in grid order.
    {"a row of six makes a six piece, not a five or a line piece",
     {{{0, 4}, "0"}, {{1, 4}, "0"}, {{3, 4}, "0"}, {{4, 4}, "0"}, {{5, 4}, "0"}},
     {0, 4}, {0, 4}, "SpecialSix", 'S', {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}, 96, 0},
};
// clang-format on

class MakingTest : public ::testing::TestWithParam<Making> {};

// One play has to give one special, at the moved-into cell, from one match. A shape that also fits
// a lesser kind, such as the row of four inside a row of five, must not create that kind as well.
TEST_P(MakingTest, TheShapeBecomesItsKindAtTheMovedIntoCell) {
    const Making& making = GetParam();
    Seen seen = playDrag(boardFor(making), making.from, making.to, 1.5);
    ASSERT_EQ(seen.specials.size(), 1u) << seen.report["events"].dump();
    EXPECT_EQ(seen.specials[0]["kind"], making.kind);
    EXPECT_EQ(seen.specials[0]["at"], json::array({making.to.x, making.to.y}));
    const auto matches = eventsOf(seen.report, "match");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0]["kind"], making.kind) << "the latest kind whose rule fits wins the cell";

    // The fruit that moved in is destroyed as the special takes its place.
    EXPECT_EQ(seen.clearedCells(), joined(making.rest, {making.to}));
    // The target cell scores like the others, since the fruit that moved in is destroyed there
    // before the special stands in its place.
    seen.expectEachScored(joined(making.rest, {making.to}), making.scorePerCell);
    // Compares only the first character, because a line piece or bomb token also carries its
    // colour.
    EXPECT_EQ(tokenAt(seen.report, making.to.x, making.to.y)[0], making.token);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MakingTest, ::testing::ValuesIn(makings));

// The level scene in process, for what a report does not show.
struct PiecesLevel : LiveLevel {
    // Settings default to an empty object, not the still board, so gravity and refills run here
    // unless a test changes them.
    PiecesLevel(const json& level, const TestBoard& board, const json& settings = json::object())
        : LiveLevel(LevelSetup().playing(level).withSettings(settings).onBoard(board.rowTexts())) {}

    // This overload hides the one in `LiveLevel`, so the call has to name the base class or it
    // would look for a match among cells only.
    void drag(Cell from, Cell to) { LiveLevel::drag(from.x, from.y, to.x, to.y); }
};

TEST(MakingSpecials, EarnBasketsByKind) {
    for (const Making& making : makings) {
        // Each shape gets a fresh level, so the basket count holds only what that one shape
        // earned: 1 for a line piece, 2 for a bomb, 5 for a five piece and 0 for a six.
        PiecesLevel level(testLevel(), boardFor(making));
        level.drag(making.from, making.to);
        level.engine.runFor(1.0);
        auto* tray = level.engine.activeScene().findComponent<GP_TrayBasket>();
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(tray->basketsEarned, making.baskets) << making.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Each power alone: the special is part of a line of three made by a swap.

struct Alone {
    // For the first row, "H1" stands at {3, 4} and a 1 at {3, 5}; dragging a 1 from {2, 6} to {3,
    // 6} completes a column of three and sets off the horizontal power.
    const char* what;
    Cell at;
    const char* token;
    // Two more cells of its colour and the swap that completes the line.
    Cell second;
    Cell from;
    Cell to;
    // The expected kind of clearing: 'H' for the row, 'V' for the column, 'B' for the square.
    char power;
};

void PrintTo(const Alone& alone, std::ostream* out) {
    *out << alone.what;
}

const Alone alones[] = {
    {"horizontal piece mid-board", {3, 4}, "H1", {3, 5}, {2, 6}, {3, 6}, 'H'},
    {"horizontal piece at the left edge", {0, 4}, "H3", {0, 5}, {1, 6}, {0, 6}, 'H'},
    {"horizontal piece in the bottom-left corner", {0, 0}, "H0", {0, 1}, {1, 2}, {0, 2}, 'H'},
    {"vertical piece mid-board", {3, 4}, "V1", {4, 4}, {5, 5}, {5, 4}, 'V'},
    {"vertical piece at the top edge", {3, 8}, "V4", {4, 8}, {5, 7}, {5, 8}, 'V'},
    {"vertical piece in the top-right corner", {6, 8}, "V2", {5, 8}, {4, 7}, {4, 8}, 'V'},
    {"bomb mid-board", {3, 4}, "B1", {3, 5}, {2, 6}, {3, 6}, 'B'},
    {"bomb at the left edge", {0, 4}, "B3", {0, 5}, {1, 6}, {0, 6}, 'B'},
    {"bomb in the bottom-left corner", {0, 0}, "B0", {0, 1}, {1, 2}, {0, 2}, 'B'},
};

class AloneTest : public ::testing::TestWithParam<Alone> {};

// Splits the cleared cells into the matched line, which goes at the match, and the cells the power
// adds, which follow with their own delays and scores. The two sets may not overlap, because a
// cell is expected to score once.
TEST_P(AloneTest, ThePowerFiresAsTheLineClears) {
    const Alone& alone = GetParam();
    // The digit of the special's token, so the two plain fruits match it in colour.
    const std::string colour(1, alone.token[1]);
    TestBoard board;
    board.set(alone.at.x, alone.at.y, alone.token).set(alone.second.x, alone.second.y, colour);
    board.set(alone.from.x, alone.from.y, colour);
    Seen seen = playDrag(board, alone.from, alone.to);
    const auto matches = eventsOf(seen.report, "match");
    ASSERT_EQ(matches.size(), 1u) << seen.report["events"].dump();
    const double matchAt = matches[0]["t"].get<double>();
    const Cells line = {alone.at, alone.second, alone.to};

    Cells power;
    std::function<double(Cell)> delay;
    int score = 0;
    if (alone.power == 'B') {
        // Up to eight cells around the bomb, less those the line takes itself.
        power = without(squareAround(alone.at, 1), line);
        delay = [](Cell) { return 0.1; };
        score = 48;
    } else {
        power = without(alone.power == 'H' ? rowOf(alone.at.y) : columnOf(alone.at.x), line);
        // The neighbours of the special go with the match itself, and each further step adds 0.1
        // s: a cell three steps away goes after 0.2 s.
        delay = [&](Cell cell) { return 0.1 * (steps(cell, alone.at) - 1); };
        score = 32;
    }
    // Compares whole sets, so a cell cleared outside the power's reach fails as well as one left
    // standing.
    EXPECT_EQ(seen.clearedCells(), joined(power, line));
    for (Cell cell : line) {
        seen.expectClearedAt(cell, matchAt);
    }
    for (Cell cell : power) {
        seen.expectClearedAt(cell, matchAt + delay(cell));
    }
    // The special counts as a member of the line here, so it scores 16 like the two fruits and not
    // its power's amount.
    seen.expectEachScored(line, 16);
    seen.expectEachScored(power, score);
}

INSTANTIATE_TEST_SUITE_P(Powers, AloneTest, ::testing::ValuesIn(alones));

TEST(LinePower, PassesARockByStrikingItAndLeavesItsPiece) {
    TestBoard board;
    board.set(3, 4, "H1").set(3, 5, "1").set(2, 6, "1");
    // The level puts a panel at {5, 4}, two steps to the right of the line piece and so in the
    // path of its sweep.
    json scenario = {{"level", testLevel({{5, 4, 3}})},
                     {"board", board.rows()},
                     {"actions", {drag(0.5, 2, 6, 3, 6)}},
                     {"settings", stillBoard()},
                     {"until", 2.0}};
    Seen seen(runScenario(scenario).report);
    EXPECT_FALSE(seen.cleared.count({5, 4})) << "the piece inside the rock stays";
    EXPECT_TRUE(seen.cleared.count({6, 4})) << "the sweep goes on past the rock";
    const auto hits = eventsOf(seen.report, "panelHit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["at"], json::array({5, 4}));
    EXPECT_EQ(hits[0]["kind"], "RockPanel");
    // The sweep clears {4, 4} first and strikes the rock one step later, so the rock costs it no
    // extra time.
    EXPECT_NEAR(hits[0]["t"].get<double>(), seen.cleared.at({4, 4}) + 0.1, 2 * frame);
}

// ---------------------------------------------------------------------------------------------
// Chains: a power that reaches another special fires it.

// A horizontal piece at {0, 4} fires along row 4 through the special `token` at `at`.
TestBoard rowFour(const char* token, Cell at) {
    // Dragging the 3 from {1, 6} to {0, 6} completes a column of three with "H3". From the left
    // edge the sweep runs only to the right and reaches {x, 4} after 0.1 times (x - 1) seconds.
    TestBoard board;
    board.set(0, 4, "H3").set(0, 5, "3").set(1, 6, "3").set(at.x, at.y, token);
    return board;
}

Seen playRowFour(const char* token, Cell at, double until) {
    return playDrag(rowFour(token, at), {1, 6}, {0, 6}, until);
}

// Times the second line from the moment the first one reaches its piece, not from the match.
TEST(Chains, ALinePieceInTheSweepClearsItsOwnLine) {
    const Cell at{4, 4};
    Seen seen = playRowFour("V0", at, 3.0);
    const double reached = seen.cleared.at(at);
    // {4, 4} is four steps from the firing piece and {1, 4} one step, hence 0.3 s between them.
    EXPECT_NEAR(reached - seen.cleared.at({1, 4}), 0.3, 2 * frame);
    for (Cell cell : without(columnOf(4), {at})) {
        seen.expectClearedAt(cell, reached + 0.1 * (steps(cell, at) - 1));
    }
    // The vertical kind's 20 at the match's combo factor of 1.6.
    seen.expectEachScored(without(columnOf(4), {at}), 32);
}

TEST(Chains, ABombInTheSweepBlastsItsSquare) {
    const Cell at{3, 4};
    Seen seen = playRowFour("B0", at, 3.0);
    const double reached = seen.cleared.at(at);
    // Row 4 is left out because the sweep clears those cells on its own schedule; the rows above
    // and below belong to the bomb alone.
    for (Cell cell : without(squareAround(at, 1), rowOf(4))) {
        seen.expectClearedAt(cell, reached + 0.1);
        EXPECT_EQ(seen.scores.at(cell), std::vector<long long>{48}) << cell;
    }
}

TEST(Chains, ABombsBlastFiresALinePieceInItsSquare) {
    TestBoard board;
    // The "V3" at {4, 3} is diagonal to the bomb at {3, 4}, so it lies inside the blast but
    // outside the matched column.
    board.set(3, 4, "B1").set(3, 5, "1").set(2, 6, "1").set(4, 3, "V3");
    Seen seen = playDrag(board, {2, 6}, {3, 6});
    const double reached = seen.cleared.at({4, 3});
    EXPECT_NEAR(reached - seen.cleared.at({3, 4}), 0.1, 2 * frame);
    // Only cells beyond the blast show the line piece's own timing: {4, 6} is three steps from {4,
    // 3} and goes 0.2 s after it.
    for (Cell cell : without(columnOf(4), squareAround({3, 4}, 1))) {
        seen.expectClearedAt(cell, reached + 0.1 * (steps(cell, {4, 3}) - 1));
    }
}

// A five piece struck by a power sweeps a colour of its own choosing two seconds later, the
// flights leaving one after another in grid order and each fruit going 1.5 s after its flight.
TEST(Chains, AFivePieceInTheSweepSweepsARandomColourTwoSecondsLater) {
    // Tries the five piece in the middle of the row and at its right end, where the sweep finishes
    // on it.
    for (Cell at : {Cell{4, 4}, Cell{6, 4}}) {
        Seen seen = playRowFour("F", at, 6.0);
        TestBoard board = rowFour("F", at);
        // Repeats the swap on the expected board, since the colour sweep sees the fruit where the
        // drag left it.
        std::swap(board.cells[1][6], board.cells[0][6]);
        const double reached = seen.cleared.at(at);
        const Cells byLine = joined(rowOf(4), {{0, 5}, {0, 6}});
        std::vector<Report> swept;
        for (const Report& destroyed : seen.destroys) {
            // One second separates the two sweeps: the line has finished well before it, and the
            // colour sweep cannot clear anything until more than two seconds have passed.
            if (destroyed["t"].get<double>() > reached + 1.0) {
                swept.push_back(destroyed);
            }
        }
        ASSERT_FALSE(swept.empty());
        // The colour is random, so it is read from the first fruit to go; every other one must
        // then match it.
        const int colour = swept[0]["slot"].get<int>();
        std::vector<Cell> expected;
        for (Cell cell : fruitOf(board, colour)) {
            if (!byLine.count(cell)) {
                expected.push_back(cell);
            }
        }
        ASSERT_EQ(swept.size(), expected.size()) << "every fruit of colour " << colour << ", nothing else";
        // Compares position by position, so the order of the sweep is checked along with its
        // cells.
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(swept[k]["at"], json::array({expected[k].x, expected[k].y}));
            EXPECT_EQ(swept[k]["slot"], colour);
        }
        // The scan finds the struck cells empty; each fruit it finds is one flight later.
        for (size_t k = 0; k < expected.size(); ++k) {
            // The first fruit goes 2.0 + 0.05 + 1.5 = 3.55 s after the five piece was struck, and
            // each one after it 0.05 s later.
            seen.expectClearedAt(expected[k], reached + 2.0 + 0.05 * (k + 1) + 1.5);
        }
    }
}

TEST(Chains, ASixPieceInACornerClearsTheBoardInADiamondWave) {
    TestBoard board;
    board.set(0, 0, "H0").set(0, 1, "0").set(1, 2, "0").set(6, 0, "S");
    Seen seen = playDrag(board, {1, 2}, {0, 2});
    const double reached = seen.cleared.at({6, 0});
    EXPECT_EQ(seen.clearedCells(), wholeBoard());
    // Row 0 and the matched column are left out because the first sweep and the match clear them
    // on other schedules.
    for (Cell cell : without(wholeBoard(), joined(rowOf(0), {{0, 1}, {0, 2}}))) {
        seen.expectClearedAt(cell, reached + 0.05 * steps(cell, {6, 0}));
        EXPECT_EQ(seen.scores.at(cell), std::vector<long long>{80}) << cell << ": 50 at the combo's 1.6";
    }
    // The farthest corner is 6 + 8 = 14 steps away, and 14 times 0.05 s is 0.7 s.
    seen.expectClearedAt({0, 8}, reached + 0.7);
}

// ---------------------------------------------------------------------------------------------
// Combined swaps: every cell of the table, whichever of the two pieces was dragged.

enum class Result { cross, threeWide, twoBlasts, diamond, wholeBoard, colourSweep, ordinary };

// `first` and `second` are board tokens; which of them starts in `from` is decided by `Dragged`.
struct Combined {
    const char* what;
    const char* first;
    const char* second;
    Cell from;
    Cell to;
    Result result;
    // Score of a single cell, without the 1.6 of a match because no line is matched: a line's 20
    // stays 20 here where a match would make it 32. It is not compared for whole-board and
    // ordinary rows.
    int score;
};

struct Dragged {
    Combined swap;
    // The second piece is the one dragged, from the same cell onto the first piece.
    bool secondDragged;
};

void PrintTo(const Dragged& dragged, std::ostream* out) {
    *out << dragged.swap.what << (dragged.secondDragged ? ", second dragged" : ", first dragged");
}

// The piece being dragged always starts in `from`, so after the swap it stands in `to`. Exchanging
// the tokens reverses the roles while the cells, and so the expected centre, stay the same.
TestBoard boardFor(const Dragged& dragged) {
    TestBoard board;
    const Combined& swap = dragged.swap;
    board.set(swap.from.x, swap.from.y, dragged.secondDragged ? swap.second : swap.first);
    board.set(swap.to.x, swap.to.y, dragged.secondDragged ? swap.first : swap.second);
    return board;
}

const Combined combinations[] = {
    {"horizontal with horizontal", "H1", "H2", {3, 4}, {4, 4}, Result::cross, 20},
    {"horizontal with vertical", "H1", "V2", {3, 4}, {4, 4}, Result::cross, 20},
    {"vertical with vertical, top edge", "V4", "V0", {3, 8}, {4, 8}, Result::cross, 20},
    {"horizontal with vertical, corner", "H0", "V1", {0, 1}, {0, 0}, Result::cross, 20},
    {"bomb with horizontal", "B1", "H2", {3, 4}, {4, 4}, Result::threeWide, 30},
    {"bomb with vertical", "B1", "V2", {3, 4}, {3, 5}, Result::threeWide, 30},
    {"bomb with vertical, top edge", "B0", "V4", {4, 8}, {3, 8}, Result::threeWide, 30},
    {"bomb with horizontal, corner", "B2", "H0", {1, 0}, {0, 0}, Result::threeWide, 30},
    {"bomb with bomb", "B1", "B2", {3, 4}, {4, 4}, Result::twoBlasts, 30},
    {"bomb with bomb, corner", "B2", "B0", {0, 1}, {0, 0}, Result::twoBlasts, 30},
    {"five with fruit", "F", "2", {3, 4}, {4, 4}, Result::colourSweep, 50},
    {"five with fruit, corner", "F", "1", {0, 1}, {0, 0}, Result::colourSweep, 50},
    {"five with five", "F", "F", {3, 4}, {4, 4}, Result::diamond, 50},
    {"five with five, corner", "F", "F", {1, 0}, {0, 0}, Result::diamond, 50},
    {"six with fruit", "S", "2", {3, 4}, {4, 4}, Result::diamond, 50},
    {"six with fruit, corner", "S", "1", {0, 1}, {0, 0}, Result::diamond, 50},
    {"six with worm", "S", "W0", {3, 4}, {4, 4}, Result::diamond, 50},
    {"six with six", "S", "S", {3, 4}, {4, 4}, Result::diamond, 50},
    {"six with five", "S", "F", {3, 4}, {4, 4}, Result::diamond, 50},
    {"six with bomb", "S", "B2", {3, 4}, {4, 4}, Result::wholeBoard, 50},
    {"six with horizontal", "S", "H2", {3, 4}, {4, 4}, Result::wholeBoard, 50},
    {"six with vertical", "S", "V2", {3, 4}, {4, 4}, Result::wholeBoard, 50},
    {"horizontal with fruit", "H1", "2", {3, 4}, {4, 4}, Result::ordinary, 0},
    {"bomb with fruit", "B1", "2", {3, 4}, {4, 4}, Result::ordinary, 0},
    {"horizontal with worm", "H1", "W0", {3, 4}, {4, 4}, Result::ordinary, 0},
    {"bomb with worm", "B1", "W0", {3, 4}, {4, 4}, Result::ordinary, 0},
    {"five with worm", "F", "W0", {3, 4}, {4, 4}, Result::ordinary, 0},
};

// Doubles the table so that no power may depend on which piece the player took hold of.
std::vector<Dragged> bothWays() {
    std::vector<Dragged> all;
    for (const Combined& swap : combinations) {
        all.push_back({swap, false});
        all.push_back({swap, true});
    }
    return all;
}

class CombinedSwapTest : public ::testing::TestWithParam<Dragged> {};

// Expects the same cells and times for both directions, measured from the target cell `b`. Each
// case sets the cells to be cleared and, where a time follows from a cell's position, a delay; the
// shared checks after the switch use both.
TEST_P(CombinedSwapTest, FiresItsPowerCentredOnTheTargetCell) {
    const Dragged& dragged = GetParam();
    const Combined& swap = dragged.swap;
    const Cell a = swap.from;
    const Cell b = swap.to;
    const TestBoard board = boardFor(dragged);
    // A colour sweep needs a second of waiting, its flights and 1.5 s more, so it gets longer. The
    // slowest of the others, two bombs, ends about 2.8 s into the play, inside the 3 s.
    Seen seen = playDrag(board, a, b, swap.result == Result::colourSweep ? 5.0 : 3.0);
    EXPECT_TRUE(eventsOf(seen.report, "match").empty()) << "no line is matched";
    // A refused swap costs no move and clears nothing, so the timing checks below have nothing to
    // work on.
    if (swap.result == Result::ordinary) {
        EXPECT_EQ(eventsOf(seen.report, "swapBack").size(), 1u) << "an ordinary swap that makes no line";
        EXPECT_EQ(seen.report["moves"], 0);
        EXPECT_TRUE(seen.cleared.empty());
        return;
    }
    EXPECT_EQ(seen.report["moves"], 1);
    const double start = seen.moveAt + swapTime;

    Cells expected;
    std::function<double(Cell)> delay;
    switch (swap.result) {
    case Result::cross:
        expected = joined(rowOf(b.y), columnOf(b.x));
        // The two swapped pieces need their own value: the formula would give -0.1 s for `b` and 0
        // for `a`. Elsewhere a neighbour of `b` goes at once and each further step adds 0.1 s.
        delay = [&](Cell cell) { return cell == a || cell == b ? 0.1 : 0.1 * (steps(cell, b) - 1); };
        break;
    case Result::threeWide:
        // Takes three rows and three columns around `b` and skips those off the board; in the
        // corner {0, 0} two of each remain.
        for (int d = -1; d <= 1; ++d) {
            if (b.y + d >= 0 && b.y + d < height) {
                expected = joined(expected, rowOf(b.y + d));
            }
            if (b.x + d >= 0 && b.x + d < width) {
                expected = joined(expected, columnOf(b.x + d));
            }
        }
        // The 3 x 3 square after 0.1 s, then a cell every 0.1 s outward along its lines.
        delay = [&](Cell cell) {
            // The larger of the two distances: up to 2 the delay is 0.1 s, at 3 it is 0.2 s and at
            // 4 it is 0.3 s.
            const int along = std::max(std::abs(cell.x - b.x), std::abs(cell.y - b.y));
            return 0.1 * std::max(1, along - 1);
        };
        break;
    case Result::twoBlasts:
        expected = joined(squareAround(a, 2), squareAround(b, 2));
        // Both squares go after 0.1 s, but the two bombs themselves stay until 2.1 s.
        delay = [&](Cell cell) { return cell == a || cell == b ? 2.1 : 0.1; };
        break;
    case Result::diamond:
        expected = wholeBoard();
        // Both fives go at once; a six marks only the piece in the target cell.
        delay = [&, fives = std::string(swap.first) == "F"](Cell cell) {
            // Each step from `b` adds 0.05 s: with `b` at {4, 4}, the corner {0, 0} is eight steps
            // away and goes after 0.4 s.
            return (fives && cell == a) ? 0.0 : 0.05 * steps(cell, b);
        };
        break;
    case Result::wholeBoard:
        // Sets no delay, so for this result only the cells and the single destruction of each are
        // checked, not their times or scores.
        expected = wholeBoard();
        break;
    case Result::colourSweep: {
        TestBoard after = board;
        std::swap(after.cells[a.x][a.y], after.cells[b.x][b.y]);
        // Looks the five piece up after the swap, because either piece may have been the one
        // dragged.
        const Cell five = after.cells[a.x][a.y] == "F" ? a : b;
        const Cell fruitCell = five == a ? b : a;
        const int colour = colourOf(after.cells[fruitCell.x][fruitCell.y]);
        const std::vector<Cell> fruit = fruitOf(after, colour);
        expected = Cells(fruit.begin(), fruit.end());
        // Added by hand, since a five piece has no colour and `fruitOf` does not list it.
        expected.insert(five);
        // A second after the swap the flights leave 0.05 s apart and land 1.5 s later; the five
        // piece, invisible in its cell, goes a second after the last flight left.
        for (size_t k = 0; k < fruit.size(); ++k) {
            // The time depends on the fruit's place in the sweep, not on its cell, so it is
            // checked here and `delay` stays empty.
            seen.expectClearedAt(fruit[k], start + 1.0 + 0.05 * (k + 1) + 1.5);
        }
        seen.expectClearedAt(five, start + 1.0 + 0.05 * fruit.size() + 1.0);
        break;
    }
    case Result::ordinary:
        break;
    }
    EXPECT_EQ(seen.clearedCells(), expected);
    EXPECT_EQ(seen.destroys.size(), expected.size()) << "every cell goes once";
    // An empty `std::function` tests as false; calling it would throw.
    if (delay) {
        for (Cell cell : expected) {
            seen.expectClearedAt(cell, start + delay(cell));
        }
    }
    // The whole-board rows use a single score in the table but their cells are not held to it.
    if (swap.result != Result::wholeBoard) {
        seen.expectEachScored(expected, swap.score);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CombinedSwapTest, ::testing::ValuesIn(bothWays()));

// The line piece's colour turns into line pieces one by one; after 1.5 s they fire in a random
// order until every one of them has gone.
TEST(CombinedSwaps, FiveWithALinePieceTurnsThatColourIntoLinePiecesAndFiresThem) {
    // Runs the pair both ways round; the cell where the five piece ends up changes with it.
    for (bool fiveDragged : {true, false}) {
        TestBoard board;
        board.set(3, 4, fiveDragged ? "F" : "H2").set(4, 4, fiveDragged ? "H2" : "F");
        // The line pieces fire in random order, so the total time varies and the run is given
        // plenty.
        Seen seen = playDrag(board, {3, 4}, {4, 4}, 30.0);
        const double start = seen.moveAt + swapTime;
        TestBoard after = board;
        std::swap(after.cells[3][4], after.cells[4][4]);
        // Read from the board after the swap, so the line piece is listed in the cell it moved to.
        const std::vector<Cell> coloured = fruitOf(after, 2);
        // Fatal, because the loop indexes `specials` with the same count.
        ASSERT_EQ(seen.specials.size(), coloured.size()) << "the line piece itself is converted too";
        for (size_t k = 0; k < coloured.size(); ++k) {
            const Report& made = seen.specials[k];
            EXPECT_EQ(made["at"], json::array({coloured[k].x, coloured[k].y}));
            EXPECT_TRUE(made["kind"] == "HorizontalPiece" || made["kind"] == "VerticalPiece") << made.dump();
            // One conversion every 0.2 s in grid order, the first 0.2 s after the swap.
            EXPECT_NEAR(made["t"].get<double>(), start + 0.2 * (k + 1), 2 * frame);
        }
        const Cell five = fiveDragged ? Cell{4, 4} : Cell{3, 4};
        // The moment of the last conversion: with ten pieces, 2 s after the swap. The five piece
        // goes after the same span again.
        const double scanned = start + 0.2 * coloured.size();
        seen.expectClearedAt(five, scanned + 0.2 * coloured.size());
        for (Cell cell : coloured) {
            ASSERT_TRUE(seen.cleared.count(cell)) << cell;
            // Only a lower limit can be checked, because which piece fires when is random.
            EXPECT_GE(seen.cleared.at(cell), scanned + 1.5 - 1e-6) << cell << " fired before the pause";
        }
        // Covers the pieces of other colours too: until the pause is over, nothing but the five
        // piece may be destroyed.
        for (const Report& destroyed : seen.destroys) {
            EXPECT_TRUE(destroyed["kind"] == "SpecialFive" || destroyed["t"].get<double>() >= scanned + 1.5)
                << destroyed.dump();
        }
    }
}

// The bomb's colour goes at once, the 5 x 5 square around the bomb 0.1 s after the swap, and
// two seconds on a second colour is swept like a destroyed five's.
TEST(CombinedSwaps, FiveWithABombSweepsTheBombsColourBlastsAndSweepsASecondColour) {
    for (bool fiveDragged : {true, false}) {
        TestBoard board;
        board.set(3, 4, fiveDragged ? "F" : "B2").set(4, 4, fiveDragged ? "B2" : "F");
        Seen seen = playDrag(board, {3, 4}, {4, 4}, 8.0);
        const double start = seen.moveAt + swapTime;
        const Cell five = fiveDragged ? Cell{4, 4} : Cell{3, 4};
        const Cell bomb = fiveDragged ? Cell{3, 4} : Cell{4, 4};
        // The two swapped pieces lie inside the square but are taken out, because the blast leaves
        // both standing.
        const Cells blast = without(squareAround(bomb, 2), {bomb, five});
        for (Cell cell : blast) {
            seen.expectClearedAt(cell, start + 0.1);
            // No match took place, so the bomb's 30 comes without the 1.6.
            EXPECT_EQ(seen.scores.at(cell), std::vector<long long>{30}) << cell;
        }
        ASSERT_TRUE(seen.cleared.count(five));
        EXPECT_GT(seen.cleared.at(five), start + 0.2) << "the five is spared by the blast";
        EXPECT_LT(seen.cleared.at(five), start + 1.0) << "it goes as its first sweep ends";
        Cells first;
        Cells second;
        int secondColour = -1;
        for (const Report& destroyed : seen.destroys) {
            const double t = destroyed["t"].get<double>() - start;
            const Cell at{destroyed["at"][0].get<int>(), destroyed["at"][1].get<int>()};
            // Sorts the destructions by time since the swap. The blast at 0.1 s and the five piece
            // before 1.0 s fall outside both windows; between 1.5 and 2.5 s the bomb's colour
            // lands, and after 5.0 s the second colour.
            if (t > 1.5 && t < 2.5) {
                EXPECT_EQ(destroyed["slot"], 2) << "the bomb's colour";
                first.insert(at);
            } else if (t > 5.0) {
                // Overwritten by each event, but a mix of colours would still fail, because the
                // set below is compared with the fruit of one colour.
                secondColour = destroyed["slot"].get<int>();
                second.insert(at);
            }
        }
        TestBoard after = board;
        std::swap(after.cells[3][4], after.cells[4][4]);
        const std::vector<Cell> bombColour = fruitOf(after, 2);
        // `blast` does not contain the bomb's own cell, so this also requires that the bomb goes
        // with its colour in the first sweep.
        EXPECT_EQ(first, without(Cells(bombColour.begin(), bombColour.end()), blast));
        ASSERT_NE(secondColour, -1);
        EXPECT_NE(secondColour, 2);
        const std::vector<Cell> other = fruitOf(after, secondColour);
        // Fruit of the second colour that stood in the blast had gone already, so only what lay
        // outside it can be left for this sweep.
        EXPECT_EQ(second, without(Cells(other.begin(), other.end()), joined(blast, {five})));
    }
}

// A level of one colour is refused before any piece is laid, so five-with-bomb never looks for a
// second colour among one.
TEST(CombinedSwaps, FiveWithABombNeverMeetsALevelOfOneColour) {
    json level = testLevel();
    level["loaiqua"] = json::array({"apple"});
    TestBoard board;
    // Only apples are in play, so worms stand in the cells of the other colours.
    for (std::vector<std::string>& column : board.cells) {
        for (std::string& token : column) {
            // Keeps the "0" tokens and replaces every other one, so no token on the board names a
            // colour the level lacks.
            token = token == "0" ? token : "W0";
        }
    }
    board.set(3, 4, "F").set(4, 4, "B0");
    json scenario = {{"level", level},
                     {"board", board.rows()},
                     {"actions", {drag(0.5, 3, 4, 4, 4)}},
                     {"settings", stillBoard()},
                     {"until", 8.0}};
    ScenarioOutcome outcome = runScenario(scenario);
    // The refusal has to come from the level itself, before the drag could play, and so nothing is
    // destroyed.
    EXPECT_EQ(outcome.status, ScenarioOutcome::Status::levelRefused);
    EXPECT_TRUE(eventsOf(outcome.report, "destroy").empty());
}

TEST(CombinedSwaps, SixWithAPieceThatCannotBeDestroyedIsAnOrdinarySwap) {
    TestBoard board;
    board.set(3, 4, "S").set(4, 4, "W0");
    json settings = stillBoard();
    // Added beside the still board's own entry, so gravity stays held off. With the default
    // setting, a six swapped with a worm clears the board in a diamond.
    settings["TreasurePiece"] = {{"isDestructible", false}};
    Seen seen = playDrag(board, {3, 4}, {4, 4}, 2.0, settings);
    EXPECT_EQ(eventsOf(seen.report, "swapBack").size(), 1u);
    EXPECT_TRUE(seen.cleared.empty());
}

// ---------------------------------------------------------------------------------------------
// The move search counts power swaps as moves.

TEST(PossibleMoves, APowerSwapIsAMoveOnABoardWithoutLines) {
    // One pair each for two line pieces, a five with a fruit and a six with a worm.
    const std::vector<std::pair<const char*, const char*>> pairs = {{"H1", "V2"}, {"F", "2"}, {"S", "W0"}};
    for (const auto& [left, right] : pairs) {
        TestBoard board;
        board.set(3, 4, left).set(4, 4, right);
        // No action is played and the settings are left out, so the game's own search for a move
        // runs at its ordinary speed.
        Seen seen = play(board, json::array(), 6.0, json(nullptr));
        EXPECT_TRUE(eventsOf(seen.report, "noMoreMoves").empty()) << left << " beside " << right;
        const auto hints = eventsOf(seen.report, "hint");
        ASSERT_EQ(hints.size(), 1u) << left << " beside " << right;
        // The hint may point at either piece of the pair, since both swaps are the same move.
        EXPECT_TRUE(hints[0]["at"] == json::array({3, 4}) || hints[0]["at"] == json::array({4, 4}));
    }
    TestBoard lone;
    lone.set(3, 4, "H1");
    // The counterpart: the same board with one line piece and no partner offers neither a line nor
    // a power swap, so the search must report that no move is left.
    Seen seen = play(lone, json::array(), 3.0, json(nullptr));
    EXPECT_EQ(eventsOf(seen.report, "noMoreMoves").size(), 1u) << "a line piece beside fruit is no move";
}

// ---------------------------------------------------------------------------------------------
// Worms.

json wormLevel() {
    json level = testLevel();
    level["targetBug"] = true;
    level["soluongSau"] = json::array({2, 1});
    return level;
}

TEST(Worms, RefillsBringWormsWhileTheGoalHasRoomForThem) {
    TestBoard board;
    // Row 0 starts as 0, 0, 1, 0. Swapping the last two completes a line of three in columns 0 to
    // 2, which gives three columns a cell to refill.
    board.set(0, 0, "0").set(1, 0, "0").set(2, 0, "1").set(3, 0, "0");
    for (int maxOnScreen : {1, 3}) {
        // A chance of 100 takes luck out of the test, so the number of worms depends only on
        // `maxOnScreen`.
        json settings = {{"WinningConditions", {{"chanceToSpawn", 100}, {"maxOnScreen", maxOnScreen}}}};
        PiecesLevel level(wormLevel(), board, settings);
        level.drag({2, 0}, {3, 0});
        level.engine.runFor(4.0);
        std::vector<int> skins;
        for (const auto& cell : level.gm->cells()) {
            // Worms are told apart by their class, because their slot number is a look and could
            // be mistaken for a fruit's colour.
            if (cell->isFilled() && dynamic_cast<TreasurePiece*>(cell->pd())) {
                skins.push_back(cell->piece()->slotNum);
            }
        }
        WinningConditions* goal = WinningConditions::of(level.engine);
        ASSERT_NE(goal, nullptr);
        // Fatal, as the looks compared below assume this many worms.
        ASSERT_EQ(skins.size(), static_cast<size_t>(maxOnScreen))
            << "one worm per refill while there is room";
        // Nothing removes a worm in this play, so the number spawned, the number listed and the
        // number on the board are the same.
        EXPECT_EQ(goal->treasuresSpawned, maxOnScreen);
        EXPECT_EQ(goal->treasureList.size(), skins.size());
        // The grid is not walked in the order the worms arrived, so the looks are compared as a
        // sorted list.
        std::sort(skins.begin(), skins.end());
        // The n-th worm takes look n modulo two: 1, then 0, then 1.
        const std::vector<int> looks = maxOnScreen == 1 ? std::vector<int>{1} : std::vector<int>{0, 1, 1};
        EXPECT_EQ(skins, looks);
    }
}

TEST(Worms, NoWormsOutsideAWormLevel) {
    TestBoard board;
    board.set(0, 0, "0").set(1, 0, "0").set(2, 0, "1").set(3, 0, "0");
    // The same board, drag and chance as in the worm level, so only the level's goal can keep the
    // worms out.
    PiecesLevel level(testLevel(), board, {{"WinningConditions", {{"chanceToSpawn", 100}}}});
    level.drag({2, 0}, {3, 0});
    level.engine.runFor(4.0);
    EXPECT_EQ(WinningConditions::of(level.engine)->treasuresSpawned, 0);
    EXPECT_TRUE(WinningConditions::of(level.engine)->treasureList.empty());
}

} // namespace
