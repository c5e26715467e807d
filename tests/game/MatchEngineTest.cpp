/*
 * Checks the match-three rules by running scripted scenarios and reading the report each one
 * returns: matches, scores, refused swaps, gravity, reshuffles and hints. A scenario is JSON
 * holding a level, a board or seed, timed drags and an end time; the report lists timed events
 * beside the final board and counters. Other tests check that bad scenarios and bad levels are
 * turned down. The last two run a live level in process, because routine counts and click
 * callbacks are not in a report.
 */
#include "LiveLevel.h"
#include "ScenarioFixture.h"

#include "engine/BrixRelay.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"

#include <gtest/gtest.h>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;

namespace {

// Uses EXPECT because an ASSERT cannot return from a function with a result. After a failed run
// the caller still gets whatever report there is, with the reason printed.
nlohmann::ordered_json play(const json& scenario) {
    ScenarioOutcome outcome = runScenario(scenario);
    EXPECT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    return outcome.report;
}

// Swapping (2,0) and (3,0) lines up three of colour 0 along the bottom row.
TestBoard bottomRowSwap() {
    TestBoard board;
    board.set(0, 0, "0").set(1, 0, "0").set(2, 0, "1").set(3, 0, "0");
    return board;
}

// Adds up the amounts scored at one combo step, which separates a first match from the cascade it
// sets off. The sum is 0 when that step never scored.
int sumOfScores(const std::vector<nlohmann::ordered_json>& scores, int combo) {
    int sum = 0;
    for (const auto& score : scores) {
        if (score["combo"] == combo) {
            sum += score["amount"].get<int>();
        }
    }
    return sum;
}

} // namespace

TEST(MatchEngine, ASwapThatMakesALineOfThreeScoresEachCellWithTheComboFactor) {
    json scenario = {
        {"level", testLevel()}, {"board", bottomRowSwap().rows()}, {"actions", {drag(0.5, 2, 0, 3, 0)}}};
    auto report = play(scenario);
    EXPECT_EQ(report["moves"], 1);
    const auto matches = eventsOf(report, "match");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0]["kind"], "NormalPiece");
    EXPECT_EQ(matches[0]["at"], json::array({2, 0})) << "the cell the piece moved into is examined";
    const auto scores = eventsOf(report, "score");
    ASSERT_EQ(scores.size(), 3u);
    for (const auto& score : scores) {
        EXPECT_EQ(score["amount"], 16);
        EXPECT_EQ(score["combo"], 1);
    }
    // Three cells at 16 each make 48.
    EXPECT_EQ(report["score"], 48);
    EXPECT_EQ(report["matchCount"][0], 3);
    EXPECT_EQ(eventsOf(report, "destroy").size(), 3u);
}

TEST(MatchEngine, NoMatchIsLookedForBeforeTheFirstCheckTick) {
    // Swaps take 0.2 s, so the line is on the board at 0.2 + 1/60 s; the first check comes after.
    json scenario = {
        {"level", testLevel()}, {"board", bottomRowSwap().rows()}, {"actions", {drag(0.0, 2, 0, 3, 0)}}};
    auto report = play(scenario);
    const auto matches = eventsOf(report, "match");
    // Stops the test here if nothing matched, since the next line reads the first element.
    ASSERT_FALSE(matches.empty());
    EXPECT_GE(matches[0]["t"].get<double>(), 0.2);
}

TEST(MatchEngine, ACascadesSecondMatchScoresSeventeenACell) {
    // After the bottom-row line, the 1 above (2,0) falls into it and lines up with the two 1s to its right.
    TestBoard board = bottomRowSwap();
    // The swap leaves a 1 at (3,0), and the line of 0s clears (0,0), (1,0) and (2,0). The 1 from
    // (2,1) then drops to (2,0), so (2,0), (3,0) and (4,0) hold three 1s and match at combo 2.
    board.set(4, 0, "1").set(2, 1, "1").set(2, 2, "4");
    // A seed whose refills line nothing up, so the cascade stops after its second match.
    json scenario = {{"level", testLevel()},
                     {"seed", 2},
                     {"board", board.rows()},
                     {"actions", {drag(0.5, 2, 0, 3, 0)}},
                     {"until", 3.0}};
    auto report = play(scenario);
    const auto scores = eventsOf(report, "score");
    EXPECT_EQ(sumOfScores(scores, 1), 48);
    EXPECT_EQ(sumOfScores(scores, 2), 51) << "three cells at 17";
    EXPECT_EQ(report["maxCombo"], 2);
    EXPECT_EQ(report["moves"], 1);
}

TEST(MatchEngine, ARefusedSwapSwapsBackAndCountsNoMove) {
    TestBoard board;
    // The plain test board has no move at all, so it would be reshuffled two seconds after that is
    // announced. Ending at 1.5 s keeps the reshuffle out of the board comparison below.
    json scenario = {{"level", testLevel()},
                     {"board", board.rows()},
                     {"actions", {drag(0.5, 3, 4, 3, 5)}},
                     {"until", 1.5}};
    auto report = play(scenario);
    EXPECT_EQ(report["moves"], 0);
    const auto backs = eventsOf(report, "swapBack");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0]["from"], json::array({3, 4}));
    EXPECT_EQ(backs[0]["to"], json::array({3, 5}));
    EXPECT_EQ(report["board"], board.rows()) << "both pieces are back where they were";
    EXPECT_TRUE(eventsOf(report, "move").empty());
}

TEST(MatchEngine, DragsThatAreNotSwapsDoNothing) {
    TestBoard board;
    // In turn: a diagonal neighbour, a drag that ends where it began, and a cell two columns away.
    // None of them joins two side-by-side cells, so not even a swap back may follow.
    const json drags = {drag(0.5, 3, 4, 4, 5), drag(1.0, 3, 4, 3, 4), drag(1.5, 0, 0, 2, 0)};
    // Each drag gets a fresh run, so one cannot hide or cause the effect of another.
    for (const json& action : drags) {
        json scenario = {{"level", testLevel()}, {"board", board.rows()}, {"actions", {action}}};
        auto report = play(scenario);
        EXPECT_TRUE(eventsOf(report, "swapBack").empty()) << action.dump();
        EXPECT_EQ(report["moves"], 0) << action.dump();
    }
}

TEST(MatchEngine, GravitySlidesPiecesDiagonallyPastARock) {
    // A vertical line in column 3 empties the cells under a rock at (3,5): nothing can come
    // straight down through the rock, so the cells below fill from the columns beside it.
    TestBoard board;
    // Dragging (4,2) onto (3,2) trades the 0 there for the 1, so column 3 holds 0s at heights 0, 1
    // and 2.
    board.set(3, 0, "0").set(3, 1, "0").set(4, 2, "0").set(3, 2, "1");
    // The triple reads x, y, panel kind: kind 3 at (3,5), the same value the check on the rock
    // expects later.
    json scenario = {{"level", testLevel({{3, 5, 3}})},
                     {"board", board.rows()},
                     {"actions", {drag(0.5, 4, 2, 3, 2)}},
                     {"settings", {{"GameManager", {{"delayedGravity", false}}}}},
                     {"until", 8.0}};
    auto report = play(scenario);
    ASSERT_EQ(eventsOf(report, "match").size(), 1u);
    EXPECT_EQ(panelAt(report, 3, 5), 3) << "the rock stays";
    // Row 5 is skipped because it is the rock's own cell. The cells above it must be full as well
    // as those below.
    for (int y = 0; y < 9; ++y) {
        if (y != 5) {
            EXPECT_NE(tokenAt(report, 3, y), ".") << "cell (3," << y << ") was refilled";
        }
    }
}

TEST(MatchEngine, ABoardWithoutAMoveAnnouncesItAndReshufflesTwoSecondsLater) {
    json scenario = {{"level", testLevel()}, {"board", TestBoard().rows()}, {"until", 3.0}};
    auto report = play(scenario);
    const auto notices = eventsOf(report, "noMoreMoves");
    const auto shuffles = eventsOf(report, "reshuffle");
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_EQ(shuffles.size(), 1u);
    // Compares the two events' own times, so the test does not depend on when the board was first
    // found to be stuck.
    EXPECT_NEAR(shuffles[0]["t"].get<double>() - notices[0]["t"].get<double>(), 2.0, 1e-6);
    EXPECT_NE(report["board"], TestBoard().rows());
    EXPECT_EQ(report["moves"], 0) << "play goes on without the player";
}

TEST(MatchEngine, ARandomStartHasNoReadyMadeLine) {
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        // Ending at time 0 reports the board as dealt, before falling pieces or matches can change
        // it.
        auto report = play({{"levelNumber", 2}, {"seed", seed}, {"until", 0}});
        // Pieces inside rocks and ice cannot match, so only plain and locked cells make lines.
        auto lineable = [&](int x, int y) {
            // Panel kinds 0 and 2 are the plain and locked cells.
            return panelAt(report, x, y) == 0 || panelAt(report, x, y) == 2;
        };
        auto lineAt = [&](int x, int y, int dx, int dy) {
            const std::string here = tokenAt(report, x, y);
            for (int i = 0; i < 3; ++i) {
                // Reads three cells with no bounds check of its own, so callers must first make
                // sure the line fits on the board.
                if (!lineable(x + i * dx, y + i * dy) || tokenAt(report, x + i * dx, y + i * dy) != here) {
                    return false;
                }
            }
            // Three empty cells in a row are equal too, but they are not a line.
            return here != ".";
        };
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 9; ++y) {
                // The bounds test comes first and short-circuits. On a board 7 wide, x = 4 is the
                // last start that fits, reaching column 6; for columns, y = 6 is the last,
                // reaching row 8.
                EXPECT_FALSE(x + 2 < 7 && lineAt(x, y, 1, 0))
                    << "seed " << seed << " row line at " << x << "," << y;
                EXPECT_FALSE(y + 2 < 9 && lineAt(x, y, 0, 1))
                    << "seed " << seed << " column line at " << x << "," << y;
            }
        }
    }
}

TEST(MatchEngine, TheSameScenarioGivesTheSameReport) {
    json scenario = {
        {"levelNumber", 1}, {"seed", 42}, {"actions", {drag(1.0, 3, 3, 3, 4), drag(3.0, 2, 2, 3, 2)}}};
    // Comparing the dumped text covers the whole report, event times and key order included.
    EXPECT_EQ(play(scenario).dump(), play(scenario).dump());
    scenario["seed"] = 43;
    auto other = play(scenario);
    // Both runs stop at time 0, so a difference can come only from the deal and not from the
    // moves.
    EXPECT_NE(play({{"levelNumber", 1}, {"seed", 42}, {"until", 0}})["board"],
              play({{"levelNumber", 1}, {"seed", 43}, {"until", 0}})["board"]);
}

TEST(ScenarioRunner, UnreadableScenariosAreRefusedWithAReason) {
    // Each entry is wrong in one way: not an object, no level named, a level number or end time
    // out of range, an unknown setting or kind, a value of the wrong type, a board too small, an
    // action that does nothing, a drag off the board, a pref of an unsupported type.
    const json unreadable[] = {
        json::array(),
        {{"seed", 1}},
        {{"levelNumber", 0}},
        {{"levelNumber", 1}, {"until", 601}},
        {{"levelNumber", 1}, {"settings", {{"GameManager", {{"noSuchSetting", 1}}}}}},
        {{"levelNumber", 1}, {"settings", {{"NoSuchKind", json::object()}}}},
        {{"levelNumber", 1}, {"settings", {{"GameManager", {{"boardWidth", "wide"}}}}}},
        {{"levelNumber", 1}, {"board", {"0 0"}}},
        {{"levelNumber", 1}, {"actions", {{{"at", 1}}}}},
        {{"levelNumber", 1}, {"actions", {drag(0.5, 0, 0, 9, 9)}}},
        {{"levelNumber", 1}, {"prefs", {{"level", true}}}},
    };
    for (const json& scenario : unreadable) {
        ScenarioOutcome outcome = runScenario(scenario);
        EXPECT_EQ(outcome.status, ScenarioOutcome::Status::unreadable) << scenario.dump();
        EXPECT_FALSE(outcome.error.empty()) << scenario.dump();
    }
    // Text that is not JSON must come back as an unreadable outcome rather than as an exception.
    EXPECT_EQ(runScenarioText("{not json").status, ScenarioOutcome::Status::unreadable);
}

TEST(ScenarioRunner, ARefusedLevelNeverStartsAHalfBuiltBoard) {
    json level = testLevel();
    // With every entry at zero the level is refused. The game then has to stay pending with an
    // empty board and say why in the log.
    level["num"] = json::array({0, 0, 0});
    ScenarioOutcome outcome = runScenario({{"level", level}});
    ASSERT_EQ(outcome.status, ScenarioOutcome::Status::levelRefused);
    EXPECT_EQ(outcome.report["gameState"], "GamePending");
    EXPECT_TRUE(outcome.report["board"].empty());
    bool said = false;
    for (const auto& line : outcome.report["log"]) {
        said = said || line.get<std::string>().find("Level 1 refused") != std::string::npos;
    }
    EXPECT_TRUE(said) << outcome.report["log"].dump();

    level = testLevel();
    // A name holding path steps is refused in the same way as bad numbers.
    level["loaiqua"] = json::array({"apple", "../../etc/passwd"});
    EXPECT_EQ(runScenario({{"level", level}}).status, ScenarioOutcome::Status::levelRefused);
}

TEST(MatchEngine, AHintShowsAfterFiveIdleSecondsOnASettledBoard) {
    json scenario = {{"level", testLevel()}, {"board", bottomRowSwap().rows()}, {"until", 6.0}};
    auto report = play(scenario);
    const auto settled = eventsOf(report, "stabilize");
    const auto hints = eventsOf(report, "hint");
    ASSERT_EQ(settled.size(), 1u);
    ASSERT_EQ(hints.size(), 1u);
    // The wait is counted from the moment the board settles, not from the start of the run.
    EXPECT_NEAR(hints[0]["t"].get<double>() - settled[0]["t"].get<double>(), 5.0, 1e-6);
    // The hint may point at either cell of the swap, so both are accepted.
    const json candidates = json::array({json::array({2, 0}), json::array({3, 0})});
    EXPECT_TRUE(hints[0]["at"] == candidates[0] || hints[0]["at"] == candidates[1]) << hints[0].dump();

    // The drag at 3 s falls inside the five-second wait. A new wait starting after it could not
    // end before 8 s, and the run stops at 6 s, so no hint at all may appear.
    scenario["actions"] = {drag(3.0, 2, 0, 3, 0)};
    report = play(scenario);
    EXPECT_TRUE(eventsOf(report, "hint").empty()) << "a move during the wait stops the hint";
}

namespace {

// The level scene in process, for what a report does not show, on the board it deals.
struct LevelInProcess : LiveLevel {
    explicit LevelInProcess(const json& level) : LiveLevel(LevelSetup().playing(level)) {}
};

} // namespace

TEST(MatchEngine, StartingTheGameTwiceChangesNothing) {
    LevelInProcess level(testLevel());
    ASSERT_EQ(level.gm->gameState, GameState::GameActive);
    // A second start that got past its guard would leave extra routines running, which this count
    // would show.
    const size_t routines = level.engine.scheduler().liveCount();
    level.gm->StartGame();
    EXPECT_TRUE(level.log.contains("Game already started... cannot start the game again!"));
    EXPECT_EQ(level.engine.scheduler().liveCount(), routines);
}

TEST(MatchEngine, ATapReachesThePieceAndThenThePanelOfItsCell) {
    LevelInProcess level(testLevel());
    std::vector<std::string> heard;
    BrixRelay::of(level.engine).dlgOnPieceClick.push_back([&](int x, int y) {
        heard.push_back("piece " + std::to_string(x) + "," + std::to_string(y));
    });
    BrixRelay::of(level.engine).dlgOnPanelClick.push_back([&](int x, int y) {
        heard.push_back("panel " + std::to_string(x) + "," + std::to_string(y));
    });
    // Pressing and releasing at the same point makes a tap; the cell's own position puts it on the
    // piece and the tile together.
    const Vec3 at = level.gm->iBoard(4, 6).position;
    level.engine.input().press(at);
    level.engine.input().release(at);
    EXPECT_EQ(heard, (std::vector<std::string>{"panel 4,6", "piece 4,6", "panel 4,6"}))
        << "the piece's tap reaches the panel kind first, then the tile under it is clicked too";
}
