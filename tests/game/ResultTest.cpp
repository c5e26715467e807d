/*
 * Drives levels to their end and checks the outcome three ways: what the events say, what the card
 * and HUD show, and what lands in the store. Some tests hold a live GoalLevel and change its
 * score, tray or flags between frames, then call finish; others hand a JSON scenario to
 * runScenario and read the report it returns. In both, a levelEnd event marks play stopping and a
 * later gameOver event carries the result. The last test needs no level and calls
 * MapProgress::saveWin directly on an in-memory store. Most tests walk a table of cases, with the
 * case's text added to each failure message.
 */
#include "GoalFixture.h"

#include "extras/GP_TrayBasket.h"
#include "meta/MapProgress.h"
#include "platform/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;

namespace {

// Writes through a reference to the engine's own counters, so the running level sees an empty tray
// at its next check. Both numbers go to zero together, leaving neither stock nor loaded baskets to
// disagree.
void emptyTheTray(Engine& game) {
    GP_TrayBasket::Counters& tray = GP_TrayBasket::counters(game);
    tray.totalBaket = 0;
    tray.SoluongBasket = 0;
}

// The name must belong to an object in the active scene that carries a TextMesh, because both
// lookups are followed directly. The reference points into the scene, so use it while the level is
// alive.
const TextMesh& textNamed(GoalLevel& level, const std::string& name) {
    return *level.engine.activeScene().find(name)->getComponent<TextMesh>();
}

// afterPlayStopped picks the moment the tray is emptied: false empties it during play and causes
// the loss, true empties it once the goal has already ended play.
struct BasketsOut {
    const char* what;
    bool afterPlayStopped;
    bool won;
    const char* reason;
};

// The fireworks of the end phase throw fruit that may use up the last baskets; by then the
// result stands. A level lost while in play gets no leftover bonus on top.
TEST(Result, RunningOutOfBasketsLosesTheLevelOnlyWhilePlayGoesOn) {
    const BasketsOut cases[] = {
        {"the last baskets go in the end phase of a won level", true, true, "goal"},
        {"the last baskets go with twenty moves left", false, false, "baskets"},
    };
    for (const BasketsOut& c : cases) {
        GoalLevel level(starLevel(fruitLevel("apple", 1)));
        level.engine.runFor(0.5);
        // Both rows get the same score, so the fruit goal decides. The first row then removes the
        // one apple asked for, while the second leaves it outstanding and loses its baskets
        // instead.
        level.gm->score = 2500;
        if (c.afterPlayStopped) {
            level.goal->RemoveFruit("apple");
        } else {
            emptyTheTray(level.engine);
        }
        // Stops at the moment play ends rather than at the result. That gap is what lets the won
        // row lose its baskets inside the end phase; calling finish straight away would skip past
        // it.
        ASSERT_TRUE(level.runUntil([&] { return level.goal->isGameOver; }, 2.0)) << c.what;
        if (c.afterPlayStopped) {
            emptyTheTray(level.engine);
        }
        // Has to be read before finish runs the end phase, since a bonus paid there would already
        // be part of a later reading.
        const long long scoreWhenPlayStopped = level.gm->score;
        ASSERT_TRUE(level.finish()) << c.what;
        const auto ended = level.eventsOf(GameEventType::levelEnd);
        ASSERT_EQ(ended.size(), 1u) << c.what;
        EXPECT_EQ(ended[0].won, c.won) << c.what;
        EXPECT_EQ(ended[0].reason, c.reason) << c.what;
        EXPECT_EQ(level.eventsOf(GameEventType::gameOver)[0].won, c.won) << c.what;
        // A win writes DataMap and a loss must not create it, so the mere presence of the key
        // separates the two rows.
        EXPECT_EQ(level.engine.prefs().hasKey("DataMap"), c.won) << c.what;
        if (!c.won) {
            EXPECT_EQ(level.gm->score, scoreWhenPlayStopped) << c.what << ": no leftover bonus";
            EXPECT_TRUE(level.eventsOf(GameEventType::special).empty())
                << c.what << ": no leftover became a special";
        }
    }
}

// A five piece waits two seconds before its sweep; popped last in the end phase it used to
// sweep after the card was shown.
TEST(Result, TheResultWaitsUntilAFivePiecePoppedInTheEndPhaseHasSwept) {
    TestBoard board = stillBoard();
    board.set(5, 5, "F");
    // With specialTheLeftovers off, leftovers are kept out of the picture, and the points gained
    // above 1500 can be put down to the five piece at (5,5).
    GoalLevel level(starLevel(), {{"WinningConditions", {{"specialTheLeftovers", false}}}}, board);
    level.engine.runFor(0.5);
    level.gm->score = 1500;
    ASSERT_TRUE(level.finish());
    const long long atResult = level.gm->score;
    EXPECT_GT(atResult, 1500) << "the five swept its colour before the result";
    // Five further seconds outlast the two-second wait of a five piece, so a sweep still pending
    // at the result would show up as a changed score.
    level.engine.runFor(5.0);
    EXPECT_EQ(level.gm->score, atResult) << "nothing scores after the result";
    // The stars are worked out again from the final score. Had they been fixed when play stopped
    // at 1500, points from the sweep could leave them out of step with the card.
    EXPECT_EQ(level.eventsOf(GameEventType::gameOver)[0].amount, level.goal->starsFor(atResult));
    EXPECT_EQ(level.goal->txtWinScore->text, std::to_string(atResult));
    EXPECT_EQ(textNamed(level, "ScoreText1").text, std::to_string(atResult))
        << "the HUD agrees with the card";
}

// Holds the times of two drags in seconds; the test reads at[0] and at[1], so each row must supply
// both.
struct FastDrags {
    const char* what;
    std::vector<double> at;
};

// Two separate lines a swap away: (2,0) with (3,0) on the bottom row, (6,4) with (6,5) in the
// right-hand columns, which the first line's cascade leaves alone.
TestBoard twoMoves() {
    TestBoard board = stillBoard();
    // Row 4 now ends in 0 0 1, with a 0 above the 1 at (6,5). Swapping (6,4) with (6,5) brings
    // that 0 down and makes three in a row at x = 4, 5 and 6.
    board.set(4, 4, "0").set(5, 4, "0").set(6, 4, "1").set(6, 5, "0");
    return board;
}

TEST(Result, NoMoveIsTakenPastTheLimitHoweverFastThePlayerIs) {
    const FastDrags cases[] = {
        {"a second drag while the last allowed swap is on its way", {0.5, 0.55}},
        {"a second drag after the last allowed move, before the next check", {0.5, 0.9}},
    };
    for (const FastDrags& c : cases) {
        // Cuts the limit from the 30 moves of testLevel to 1, so the second drag is one too many
        // although it would make a line.
        json level = with(testLevel(), {{"move", 1}});
        ScenarioOutcome outcome =
            runScenario({{"level", level},
                         {"board", twoMoves().rows()},
                         {"actions", {drag(c.at[0], 2, 0, 3, 0), drag(c.at[1], 6, 4, 6, 5)}},
                         {"until", 20.0}});
        ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << c.what << ": " << outcome.error;
        EXPECT_EQ(outcome.report["moves"], 1) << c.what;
        EXPECT_EQ(eventsOf(outcome.report, "move").size(), 1u) << c.what;
        // The move count alone would miss a swap that happened uncounted. Had it gone through, the
        // 0 would have left (6,5) for the line below.
        EXPECT_EQ(tokenAt(outcome.report, 6, 5), "0") << c.what << ": the refused swap left its pieces";
    }
}

// The actions are part of the row because running out of time needs none, while the other endings
// need one swap.
struct Played {
    const char* what;
    json level;
    json actions;
    bool won;
    const char* reason;
};

TEST(Result, TheReportSaysWhenAndWhyPlayStoppedAndTheResultAgrees) {
    // One swap serves two endings: with score1 lowered to 10 it wins, and with score1 left at
    // 100000 and one move allowed it loses.
    const json swap = json::array({drag(0.5, 2, 0, 3, 0)});
    const Played played[] = {
        {"score reached", with(testLevel(), {{"score1", 10}, {"score2", 20}, {"score3", 30}}), swap, true,
         "goal"},
        {"moves used up", with(testLevel(), {{"move", 1}}), swap, false, "moves"},
        {"time up", with(testLevel(), {{"targetMove", false}, {"targetTime", true}, {"timeGiven", 2}}),
         json::array(), false, "time"},
    };
    for (const Played& p : played) {
        ScenarioOutcome outcome = runScenario(
            {{"level", p.level}, {"board", stillBoard().rows()}, {"actions", p.actions}, {"until", 60.0}});
        ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << p.what << ": " << outcome.error;
        const auto ended = eventsOf(outcome.report, "levelEnd");
        const auto results = eventsOf(outcome.report, "gameOver");
        ASSERT_EQ(ended.size(), 1u) << p.what;
        ASSERT_EQ(results.size(), 1u) << p.what;
        EXPECT_EQ(ended[0]["won"], p.won) << p.what;
        EXPECT_EQ(ended[0]["reason"], p.reason) << p.what;
        EXPECT_EQ(results[0]["won"], p.won) << p.what;
        // Strictly less, so a result announced in the same instant as the end of play fails: the
        // end phase has to take some time in between.
        EXPECT_LT(ended[0]["t"].get<double>(), results[0]["t"].get<double>()) << p.what;
    }
}

// lose brings about the loss after the level has run for half a second. It is empty for the time
// row, where the two-second clock does the work by itself.
struct Loss {
    const char* what;
    json level;
    std::function<void(GoalLevel&)> lose;
    const char* reason;
    const char* words;
};

TEST(Result, TheLoseLayerSaysWhyTheLevelWasLost) {
    const Loss losses[] = {
        {"moves", starLevel(), [](GoalLevel& l) { l.gm->moves = l.goal->allowedMoves; }, "moves",
         "Out of moves"},
        {"time", with(starLevel(), {{"targetMove", false}, {"targetTime", true}, {"timeGiven", 2}}),
         [](GoalLevel&) {}, "time", "Out of time"},
        {"baskets", starLevel(), [](GoalLevel& l) { emptyTheTray(l.engine); }, "baskets", "Out of baskets"},
        {"fruit bomb", with(starLevel(), {{"targetBom", true}}),
         [](GoalLevel& l) { l.goal->checkGameoverbom = true; }, "fruitBomb", "A fruit bomb went off"},
        {"a fruit bomb with the score reached in the same pass", with(starLevel(), {{"targetBom", true}}),
         [](GoalLevel& l) {
             // Score and bomb flag are both set between two frames, so the next check finds them
             // together. The expected reason shows that the bomb outranks a reached score.
             l.gm->score = 2500;
             l.goal->checkGameoverbom = true;
         },
         "fruitBomb", "A fruit bomb went off"},
    };
    for (const Loss& loss : losses) {
        GoalLevel level(loss.level, keepTheScore());
        level.engine.runFor(0.5);
        loss.lose(level);
        ASSERT_TRUE(level.finish()) << loss.what;
        EXPECT_FALSE(level.eventsOf(GameEventType::gameOver)[0].won) << loss.what;
        EXPECT_EQ(level.eventsOf(GameEventType::levelEnd)[0].reason, loss.reason) << loss.what;
        EXPECT_EQ(level.goal->txtFailReason->text, loss.words) << loss.what;
        EXPECT_TRUE(level.goal->LayerGameOverAnim->gameObject().activeSelf()) << loss.what;
    }
}

// ---------------------------------------------------------------------------------------------
// What a win leaves in the store; the game ships three levels.

std::string mapOf(const std::vector<std::array<int, 2>>& entries) {
    Levemapmanager record;
    for (const auto& [keyLock, star] : entries) {
        // The entry's number is the count of entries before it, so the order of the list decides
        // which level a pair describes: the first pair gets 0 and stands for level 1.
        record.LevelMaps.push_back({static_cast<int>(record.LevelMaps.size()), keyLock, star});
    }
    return MapProgress::toText(record);
}

// The map of the 60 shipped levels after a win on the last of them, with none won before.
std::string lastLevelWon() {
    // Fifty-nine untouched entries put the won one at index 59, which is level 60.
    std::vector<std::array<int, 2>> entries(59, {0, 0});
    entries.push_back({-1, 3});
    return mapOf(entries);
}

// levelAfter equals chosen where there is no next level to move on to. For INT_MAX this matters
// doubly, as adding one would overflow an int.
struct Won {
    const char* what;
    int chosen;
    std::string saved;
    int levelAfter;
    int levelMax;
};

TEST(Result, AWinOpensTheNextLevelOfTheMapAndNeverGrowsTheMapPastWhatShips) {
    const json scoreLevel = with(testLevel(), {{"score1", 10}, {"score2", 20}, {"score3", 30}});
    const Won wins[] = {
        {"the first level on a fresh store", 1, mapOf({{-1, 3}, {1, 0}}), 2, 1},
        {"the last level that ships", 60, lastLevelWon(), 60, 60},
        {"a level beyond the map", 67, "", 67, 0},
        {"an absurd level", INT_MAX, "", INT_MAX, 0},
    };
    for (const Won& win : wins) {
        ScenarioOutcome outcome = runScenario({{"level", scoreLevel},
                                               {"prefs", {{"level", win.chosen}}},
                                               {"board", stillBoard().rows()},
                                               {"actions", {drag(0.5, 2, 0, 3, 0)}},
                                               {"until", 60.0}});
        ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << win.what << ": " << outcome.error;
        const auto& report = outcome.report;
        ASSERT_EQ(eventsOf(report, "gameOver").size(), 1u) << win.what;
        EXPECT_TRUE(eventsOf(report, "gameOver")[0]["won"]) << win.what;
        const auto& prefs = report["prefs"];
        EXPECT_EQ(prefs.value("DataMap", std::string()), win.saved) << win.what;
        EXPECT_EQ(prefs["level"], win.levelAfter) << win.what;
        // A key absent from the store reads as the default given here, so a levelMax of 0 also
        // covers a store where levelmax was never written.
        EXPECT_EQ(prefs.value("levelmax", 0), win.levelMax) << win.what;
        const std::string notOnMap =
            "Level " + std::to_string(win.chosen) + " is not on the map of 60 levels";
        bool logged = false;
        for (const auto& line : report["log"]) {
            // Position 0 means the log line has to begin with the message; finding it further
            // along does not count.
            logged = logged || line.get<std::string>().find(notOnMap) == 0;
        }
        EXPECT_EQ(logged, win.saved.empty()) << win.what;
    }
}

// Kept values are split by type because a copy must keep the type it was stored with: the number 5
// stays a number and the text 7 stays text.
struct Stored {
    const char* what;
    std::function<void(PrefsStore&)> before;
    std::vector<std::pair<std::string, std::string>> textsKept;
    std::vector<std::pair<std::string, int>> numbersKept;
    std::string logged;
};

// Whatever the game cannot read is kept for a person to look at, each copy under its own key.
TEST(Result, StoredProgressTheGameCannotReadIsKeptAsideAndNeverOverwritten) {
    const Stored cases[] = {
        {"a second unreadable map",
         [](PrefsStore& prefs) {
             prefs.setString("DataMap", "{broken");
             // The first key for copies is already taken, so the broken map must go to
             // DataMapUnreadable2 and leave this older copy as it is.
             prefs.setString("DataMapUnreadable", "{first");
         },
         {{"DataMapUnreadable", "{first"}, {"DataMapUnreadable2", "{broken"}},
         {},
         "DataMap unreadable"},
        {"a third one",
         [](PrefsStore& prefs) {
             // Valid JSON but not a map record, so it counts as unreadable just like broken text.
             // With two copies present it goes to the third key.
             prefs.setString("DataMap", "[1,2]");
             prefs.setString("DataMapUnreadable", "{first");
             prefs.setString("DataMapUnreadable2", "{second");
         },
         {{"DataMapUnreadable", "{first"},
          {"DataMapUnreadable2", "{second"},
          {"DataMapUnreadable3", "[1,2]"}},
         {},
         "kept under DataMapUnreadable3"},
        {"a number stored as the map",
         [](PrefsStore& prefs) { prefs.setInt("DataMap", 5); },
         {},
         {{"DataMapUnreadable", 5}},
         "DataMap unreadable (a number where text belongs)"},
        {"text stored as levelmax",
         [](PrefsStore& prefs) { prefs.setString("levelmax", "7"); },
         {{"levelmaxUnreadable", "7"}},
         {},
         "levelmax unreadable (text where a number belongs)"},
    };
    for (const Stored& c : cases) {
        // A new store for each row, since copies left by an earlier row would shift the numbering
        // of the next.
        MemoryPrefs prefs;
        LogCapture log;
        Log sink(log.sink());
        c.before(prefs);
        MapProgress::saveWin(prefs, sink, 1, 2, 3);
        // Whatever was stored before, the win is saved as on an empty store: two stars on level 1
        // and level 2 opened.
        EXPECT_EQ(prefs.getString("DataMap"), mapOf({{-1, 2}, {1, 0}})) << c.what;
        EXPECT_EQ(prefs.getInt("levelmax"), 1) << c.what;
        for (const auto& [key, text] : c.textsKept) {
            EXPECT_EQ(prefs.getString(key), text) << c.what << ": " << key;
        }
        for (const auto& [key, number] : c.numbersKept) {
            // Checks the type before the value, so that a 5 turned into text on its way to the new
            // key is caught.
            EXPECT_TRUE(prefs.holdsInt(key)) << c.what << ": " << key;
            EXPECT_EQ(prefs.getInt(key), number) << c.what << ": " << key;
        }
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
}

} // namespace
