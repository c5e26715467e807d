/*
 * Plays whole levels to their end and checks what the end leaves behind: the result event, the
 * stars and layers shown, and the progress kept in the preferences. Most tests build a live level,
 * let its first frames run, write a score or a goal counter straight into it, and step until the
 * result event comes. Stars follow the score while winning follows the goal, so the tables of
 * cases hold the two apart. The map progress tests call the saving code directly on in-memory
 * preferences, without a level.
 */
#include "GoalFixture.h"

#include "engine/ThrownFruit.h"
#include "extras/GP_PieceScripts.h"
#include "meta/MapProgress.h"
#include "platform/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;

namespace {

// Asks each script in the scene whether it is a live bomb now, so a second call after a bomb has
// been thrown leaves that bomb out. The pointers belong to the scene and must not outlive it.
std::vector<GameObject*> liveBombs(const Scene& scene) {
    std::vector<GameObject*> bombs;
    for (GP_PieceScripts* script : scene.findComponents<GP_PieceScripts>()) {
        if (script->isLiveBomb()) {
            bombs.push_back(&script->gameObject());
        }
    }
    return bombs;
}

// The stored text of a map whose entries are {KeyLock, Star} in order.
std::string mapOf(const std::vector<std::array<int, 2>>& entries) {
    Levemapmanager record;
    for (const auto& [keyLock, star] : entries) {
        record.LevelMaps.push_back({static_cast<int>(record.LevelMaps.size()), keyLock, star});
    }
    return MapProgress::toText(record);
}

void runOutOfMoves(GoalLevel& level) {
    // `moves` counts moves made, so setting it to the allowed number leaves none, and the next
    // check pass sees the limit reached.
    level.gm->moves = level.goal->allowedMoves;
}

// One way to end a level and what must follow. Stars and the win are separate columns because
// either may come without the other: a lost level can show two stars, and a won one none.
struct Result {
    const char* what;
    json level;
    std::function<void(GoalLevel&)> play;
    int stars;
    bool won;
    int levelNumber = 1;
    bool shares = false;
};

std::function<void(GoalLevel&)> scoreThenMovesOut(long long score) {
    return [score](GoalLevel& level) {
        level.gm->score = score;
        runOutOfMoves(level);
    };
}

std::vector<Result> results() {
    const json wormLevel = starLevel(with(testLevel(), {{"targetBug", true}, {"soluongSau", {3, 3}}}));
    const json fruit = starLevel(fruitLevel("apple", 1));
    auto collectApple = [](long long score) {
        return [score](GoalLevel& level) {
            level.gm->score = score;
            level.goal->RemoveFruit("apple");
        };
    };
    // A star needs a score strictly above its threshold. With thresholds 1000, 2000 and 3000, a
    // score of 1000 gives none, 1001 gives one and 2001 gives two. In a score level the first star
    // is also the goal, so 1000 with no moves left is lost; in a fruit level the same score is won
    // without a star.
    return {
        {"score level at the first threshold", starLevel(), scoreThenMovesOut(1000), 0, false},
        {"score level just above it", starLevel(), scoreThenMovesOut(1001), 1, true},
        {"at the second threshold", starLevel(), scoreThenMovesOut(2000), 1, true},
        {"just above the second", starLevel(), scoreThenMovesOut(2001), 2, true},
        {"at the third threshold", starLevel(), scoreThenMovesOut(3000), 2, true},
        {"just above the third", starLevel(), scoreThenMovesOut(3001), 3, true},
        {"score level ended by its score", starLevel(), [](GoalLevel& l) { l.gm->score = 1500; }, 1, true},
        {"every fruit, score at the first threshold", fruit, collectApple(1000), 0, true},
        {"every fruit, score below the first threshold: won without a star", fruit, collectApple(999), 0,
         true},
        {"fruit missing when the moves run out", fruit, scoreThenMovesOut(2500), 2, false},
        {"five of six worms when the moves run out", wormLevel,
         [](GoalLevel& l) {
             l.goal->treasuresCollected = 5;
             scoreThenMovesOut(2500)(l);
         },
         2, false},
        {"six of six worms", wormLevel, [](GoalLevel& l) { l.goal->treasuresCollected = 6; }, 0, true},
        {"every fruit, but a fruit bomb went off", with(fruit, {{"targetBom", true}}),
         [collectApple](GoalLevel& l) {
             // Both the bomb's flag and the collected fruit are in place before the next check
             // pass, so this case settles which of them decides the result: the bomb does.
             l.goal->checkGameoverbom = true;
             collectApple(2500)(l);
         },
         2, false},
        {"out of baskets", starLevel(),
         [](GoalLevel& l) {
             l.gm->score = 2500;
             l.goal->checkgio = true;
         },
         2, false},
        {"a tenth level won", starLevel(), scoreThenMovesOut(1500), 1, true, 20, true},
        {"the level after it", starLevel(), scoreThenMovesOut(1500), 1, true, 21, false},
    };
}

int starsShown(const WinningConditions& goal) {
    int shown = 0;
    for (const Weak<GameObject>& star : goal.Starts) {
        shown += star->activeSelf() ? 1 : 0;
    }
    return shown;
}

TEST(EndOfLevel, StarsAndTheResultByScoreAndGoal) {
    for (const Result& r : results()) {
        GoalLevel level(r.level, keepTheScore(), stillBoard(), r.levelNumber);
        // Half a second puts the play between two check passes, so that everything `play` sets is
        // in place when the next pass looks.
        level.engine.runFor(0.5);
        r.play(level);
        ASSERT_TRUE(level.finish()) << r.what;
        const GameEvent result = level.eventsOf(GameEventType::gameOver)[0];
        EXPECT_EQ(result.amount, r.stars) << r.what;
        EXPECT_EQ(result.won, r.won) << r.what;
        EXPECT_EQ(starsShown(*level.goal), r.stars) << r.what << ": the stars show, on a lost level too";
        EXPECT_EQ(level.goal->LayerWinAnim->gameObject().activeSelf(), r.won) << r.what;
        EXPECT_EQ(level.goal->LayerGameOverAnim->gameObject().activeSelf(), !r.won) << r.what;
        const TextMesh* score = (r.won ? level.goal->txtWinScore : level.goal->txtFailScore).get();
        EXPECT_EQ(score->text, std::to_string(level.gm->score)) << r.what;
        const TextMesh* number = (r.won ? level.goal->txtWinLevel : level.goal->txtFailLevel).get();
        EXPECT_EQ(number->text, std::to_string(r.levelNumber)) << r.what;
        PrefsStore& prefs = level.engine.prefs();
        EXPECT_EQ(prefs.hasKey("DataMap"), r.won) << r.what << ": only a win is saved";
        EXPECT_EQ(prefs.getInt("levelmax"), r.won ? r.levelNumber : 0) << r.what;
        EXPECT_EQ(level.goal->LayerShare->activeSelf(), r.shares) << r.what;
    }
}

TEST(EndOfLevel, WithoutAGameOverMessageNothingIsShownOrSaved) {
    GoalLevel level(starLevel(), keepTheScore());
    // With this reference emptied the level still ends and reports its win, but neither layer
    // opens and no progress is written.
    level.goal->GameOverMessage = {};
    scoreThenMovesOut(2500)(level);
    ASSERT_TRUE(level.finish());
    EXPECT_TRUE(level.eventsOf(GameEventType::gameOver)[0].won);
    EXPECT_FALSE(level.goal->LayerWinAnim->gameObject().activeSelf());
    EXPECT_FALSE(level.engine.prefs().hasKey("DataMap"));
}

struct Leftovers {
    const char* what;
    json level;
    json settings;
    int conversions;
};

// The board is still when the level ends, so every special that appears before the first
// destruction is a leftover turned into one.
TEST(EndOfLevel, LeftoversBecomeSpecialsThatAllGoOffBeforeTheStarsAreCounted) {
    // The low first threshold lets a score of 11 end the level with one star. Passing 150 then
    // takes points from the leftovers, and 1000000 is far above what they bring, so the second
    // star shows whether those points were counted.
    const json level =
        with(testLevel(), {{"score1", 10}, {"score2", 150}, {"score3", 1000000}, {"move", 10}});
    // The leftovers are what remains after three moves or one second: 10 - 3 = 7, 15 - 3 = 12 and
    // 13 - 1 = 12. Twelve give three specials whether they are moves or seconds.
    const Leftovers cases[] = {
        {"seven moves left", level, json::object(), 2},
        {"twelve moves left", with(level, {{"move", 15}}), json::object(), 3},
        {"twelve seconds left", with(level, {{"targetMove", false}, {"targetTime", true}, {"timeGiven", 13}}),
         json::object(), 3},
        {"leftovers kept", level, {{"WinningConditions", {{"specialTheLeftovers", false}}}}, 0},
    };
    for (const Leftovers& c : cases) {
        GoalLevel live(c.level, c.settings);
        live.engine.runFor(0.5);
        live.gm->moves = 3;
        live.gm->score = 11;
        ASSERT_TRUE(live.runUntil([&] { return live.goal->isGameOver; }, 1.0)) << c.what;
        EXPECT_EQ(live.goal->timeKeeper, 1.f) << c.what << ": the clock stops with the level";
        // Marks where the events after the end begin, so specials made during play are not counted
        // as conversions.
        const size_t ended = live.events.size();
        ASSERT_TRUE(live.finish()) << c.what;
        int conversions = 0;
        for (size_t i = ended; i < live.events.size() && live.events[i].type != GameEventType::destroy; ++i) {
            if (live.events[i].type == GameEventType::special) {
                ++conversions;
                const std::set<std::string> leftoverKinds = {"HorizontalPiece", "VerticalPiece", "BombPiece"};
                EXPECT_TRUE(leftoverKinds.count(live.events[i].kind))
                    << c.what << ": " << live.events[i].kind;
            }
        }
        EXPECT_EQ(conversions, c.conversions) << c.what;
        EXPECT_FALSE(live.goal->hasRemainingSpecials()) << c.what << ": every special went off";
        const GameEvent result = live.eventsOf(GameEventType::gameOver)[0];
        // Recomputing the stars from the final score shows that the result was taken after the
        // last special had scored, not when the goal was met at 11.
        EXPECT_EQ(result.amount, live.goal->starsFor(live.gm->score)) << c.what;
        EXPECT_EQ(result.amount, c.conversions > 0 ? 2 : 1) << c.what << ": what they scored counts";
    }
}

// Follows one bomb from its creation through its warning to the blast by setting the level's move
// count, then shows that the blast outweighs a met fruit goal.
TEST(EndOfLevel, AFruitBombCountsDownWithTheMovesAndLosesTheLevelWhenItGoesOff) {
    json level = starLevel(fruitLevel("apple", 1));
    level.update({{"targetBom", true}, {"soluongBom", 3}});
    GoalLevel live(level, keepTheScore());
    live.engine.runFor(0.1);
    std::vector<GameObject*> bombs = liveBombs(live.engine.activeScene());
    ASSERT_FALSE(bombs.empty()) << "one fruit in fifteen becomes a bomb";
    // `soluongBom` in the level data caps the number of bombs, here at 3; on a bomb's script the
    // same name holds its countdown, from 8 to 12.
    EXPECT_LE(bombs.size(), 3u);
    EXPECT_EQ(live.goal->countBom, static_cast<int>(bombs.size()));
    const auto created = live.eventsOf(GameEventType::fruitBomb);
    ASSERT_EQ(created.size(), bombs.size());
    // The bomb due first, so that no other goes off before it.
    GameObject& bomb = **std::min_element(bombs.begin(), bombs.end(), [](GameObject* a, GameObject* b) {
        return a->getComponent<GP_PieceScripts>()->soluongBom <
               b->getComponent<GP_PieceScripts>()->soluongBom;
    });
    auto& script = *bomb.getComponent<GP_PieceScripts>();
    EXPECT_GE(script.soluongBom, 8);
    EXPECT_LE(script.soluongBom, 12);
    GameObject& counter = *bomb.children()[1];
    GameObject& warning = *counter.children()[1];
    EXPECT_TRUE(bomb.children()[0]->activeSelf() && counter.activeSelf());
    // The label runs one ahead of the countdown: a bomb with 8 moves to go shows 9, and it shows 1
    // as it goes off.
    EXPECT_EQ(script.txtBom->text, std::to_string(script.soluongBom + 1));
    EXPECT_FALSE(warning.activeSelf());

    // Three moves short of the blast the label reads 3 + 1 = 4 and the warning is still off. One
    // move further it reads 3 and the warning comes on.
    live.gm->moves = script.b + script.soluongBom - 3;
    live.engine.step();
    EXPECT_EQ(script.txtBom->text, "4");
    EXPECT_FALSE(warning.activeSelf());
    live.gm->moves += 1;
    live.engine.step();
    EXPECT_EQ(script.txtBom->text, "3");
    EXPECT_TRUE(warning.activeSelf());
    EXPECT_FALSE(live.goal->checkGameoverbom);
    live.gm->moves = script.b + script.soluongBom;
    live.engine.step();
    EXPECT_EQ(script.txtBom->text, "1");
    EXPECT_TRUE(live.goal->checkGameoverbom);
    EXPECT_NE(live.engine.activeScene().find("fruitBombBlast"), nullptr);

    live.gm->score = 2500;
    live.goal->RemoveFruit("apple");
    ASSERT_TRUE(live.finish());
    EXPECT_FALSE(live.eventsOf(GameEventType::gameOver)[0].won)
        << "every fruit collected, but the bomb went off";
    EXPECT_FALSE(live.engine.prefs().hasKey("DataMap"));

    GoalLevel plain(starLevel(), keepTheScore());
    plain.engine.runFor(0.1);
    EXPECT_TRUE(liveBombs(plain.engine.activeScene()).empty());
    EXPECT_TRUE(plain.eventsOf(GameEventType::fruitBomb).empty());
}

struct Played {
    const char* what;
    json level;
    TestBoard board;
    json actions;
    int stars;
    bool won;
};

TEST(EndOfLevel, AScenarioOfEachGoalPlaysToItsEndAndReportsTheResultAndTheProgress) {
    TestBoard worm = stillBoard();
    worm.set(5, 0, "W0");
    // The still board's one possible move. In the first case its points meet a goal of 10; in the
    // second it uses up the single move allowed while the score stays short of a star.
    const json swap = json::array({drag(0.5, 2, 0, 3, 0)});
    const Played played[] = {
        {"score", with(testLevel(), {{"score1", 10}, {"score2", 20}, {"score3", 30}}), stillBoard(), swap, 3,
         true},
        {"moves", with(testLevel(), {{"move", 1}}), stillBoard(), swap, 0, false},
        {"time", with(testLevel(), {{"targetMove", false}, {"targetTime", true}, {"timeGiven", 2}}),
         stillBoard(), json::array(), 0, false},
        {"fruit", with(testLevel(), {{"targetFruit", true}, {"score1", 0}}), stillBoard(), json::array(), 1,
         true},
        {"worms", with(testLevel(), {{"targetBug", true}, {"soluongSau", {1, 0}}}), worm, json::array(), 0,
         true},
    };
    for (const Played& p : played) {
        ScenarioOutcome outcome = runScenario({{"level", p.level},
                                               {"board", p.board.rows()},
                                               {"actions", p.actions},
                                               {"until", 60.0},
                                               {"seed", 3}});
        ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << p.what << ": " << outcome.error;
        const auto& report = outcome.report;
        EXPECT_EQ(report["gameState"], "GameOver") << p.what;
        EXPECT_EQ(report["goal"]["isGameOver"], true) << p.what;
        EXPECT_TRUE(report["baskets"].contains("slots")) << p.what;
        const auto results = eventsOf(report, "gameOver");
        ASSERT_EQ(results.size(), 1u) << p.what;
        EXPECT_EQ(results[0]["won"], p.won) << p.what;
        EXPECT_EQ(results[0]["stars"], p.stars) << p.what;
        const auto& prefs = report["prefs"];
        if (p.won) {
            // Winning the first level marks its entry completed with the stars earned and makes
            // the second one current. The map here has two entries, so the whole text can be
            // compared.
            const std::string saved = mapOf({{MapProgress::completed, p.stars}, {MapProgress::current, 0}});
            EXPECT_EQ(prefs["DataMap"], saved) << p.what;
            EXPECT_EQ(prefs["levelmax"], 1) << p.what;
        } else {
            EXPECT_FALSE(prefs.contains("DataMap")) << p.what;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The map progress a win leaves behind.

struct Win {
    const char* what;
    // An empty text stands for preferences without the key, not for a key holding an empty text.
    std::string stored;
    int levelMax;
    int level;
    int levels;
    int stars;
    std::string saved;
    int savedLevelMax;
};

TEST(MapProgress, AWinIsSavedAsCompactJson) {
    const std::string fresh =
        R"({"LevelMaps":[{"Stt":0,"KeyLock":1,"Star":0},{"Stt":1,"KeyLock":0,"Star":0},)"
        R"({"Stt":2,"KeyLock":0,"Star":0}]})";
    EXPECT_EQ(mapOf({{1, 0}, {0, 0}, {0, 0}}), fresh);
    const std::vector<std::array<int, 2>> eightDone = {{-1, 2}, {-1, 1}, {-1, 3}, {-1, 2}, {-1, 2},
                                                       {-1, 1}, {-1, 3}, {-1, 2}, {1, 0},  {0, 0}};
    std::vector<std::array<int, 2>> replayed = eightDone;
    // Level 3 is entry 2. A replay overwrites its three stars with one, and the entry after it
    // turns from -1 to 1 while keeping its two stars.
    replayed[2] = {-1, 1};
    replayed[3] = {1, 2};
    // The edges of the map: winning level 3 of 3 has no next entry to open, so just its own
    // changes. With no record, winning level 2 of 3 creates three entries and leaves the first at
    // 0. A record of one entry is filled with 0 up to level 3.
    const Win wins[] = {
        {"the first level", fresh, 0, 1, 3, 2,
         R"({"LevelMaps":[{"Stt":0,"KeyLock":-1,"Star":2},{"Stt":1,"KeyLock":1,"Star":0},)"
         R"({"Stt":2,"KeyLock":0,"Star":0}]})",
         1},
        {"a replay with fewer stars", mapOf(eightDone), 8, 3, 10, 1, mapOf(replayed), 8},
        {"the last level of the map", mapOf({{-1, 3}, {-1, 2}, {1, 0}}), 2, 3, 3, 2,
         mapOf({{-1, 3}, {-1, 2}, {-1, 2}}), 3},
        {"no record yet", "", 0, 2, 3, 3, mapOf({{0, 0}, {-1, 3}, {1, 0}}), 2},
        {"a record shorter than the level", mapOf({{-1, 1}}), 1, 3, 3, 1, mapOf({{-1, 1}, {0, 0}, {-1, 1}}),
         3},
    };
    for (const Win& win : wins) {
        MemoryPrefs prefs;
        LogCapture log;
        Log sink(log.sink());
        if (!win.stored.empty()) {
            prefs.setString("DataMap", win.stored);
        }
        prefs.setInt("levelmax", win.levelMax);
        MapProgress::saveWin(prefs, sink, win.level, win.stars, win.levels);
        EXPECT_EQ(prefs.getString("DataMap"), win.saved) << win.what;
        EXPECT_EQ(prefs.getInt("levelmax"), win.savedLevelMax) << win.what;
        // The stored maximum is raised but not lowered: a replay of level 3 with 8 stored leaves
        // 8, and no new maximum is logged.
        const bool raised = win.savedLevelMax > win.levelMax;
        EXPECT_EQ(log.contains("levelmax=" + std::to_string(win.level)), raised) << win.what;
        EXPECT_FALSE(prefs.hasKey("DataMapUnreadable")) << win.what;
    }
}

TEST(MapProgress, UnreadableProgressIsKeptAsideAndStartsAgain) {
    // Three ways to be unreadable: text that is not JSON, JSON with the wrong type under the
    // expected key, and JSON whose top level is not an object.
    for (const std::string unreadable : {"{broken", R"({"LevelMaps":"none"})", R"([1,2])"}) {
        MemoryPrefs prefs;
        LogCapture log;
        Log sink(log.sink());
        prefs.setString("DataMap", unreadable);
        // The new record starts from nothing: level 2 of 2 won with one star gives {0, 0} and {-1,
        // 1}, as for a player with no record.
        MapProgress::saveWin(prefs, sink, 2, 1, 2);
        EXPECT_EQ(prefs.getString("DataMapUnreadable"), unreadable);
        EXPECT_TRUE(log.contains("DataMap unreadable")) << unreadable;
        EXPECT_EQ(prefs.getString("DataMap"), mapOf({{0, 0}, {-1, 1}})) << unreadable;
    }
}

// The bomb counts its moves left itself; once thrown off the board it neither counts nor goes off.
TEST(EndOfLevel, AThrownFruitBombStopsCountingDown) {
    json level = starLevel(fruitLevel("apple", 1));
    level.update({{"targetBom", true}, {"soluongBom", 3}});
    GoalLevel live(level, keepTheScore());
    live.engine.runFor(0.1);
    std::vector<GP_PieceScripts*> bombs;
    for (GameObject* bomb : liveBombs(live.engine.activeScene())) {
        bombs.push_back(bomb->getComponent<GP_PieceScripts>());
    }
    ASSERT_FALSE(bombs.empty());
    // The bomb due first, so that none goes off while the moves are set.
    GP_PieceScripts& first = **std::min_element(bombs.begin(), bombs.end(), [](auto* a, auto* b) {
        return a->b + a->soluongBom < b->b + b->soluongBom;
    });
    EXPECT_EQ(first.movesLeft, first.soluongBom);
    live.gm->moves = first.b + first.soluongBom - 4;
    live.engine.step();
    EXPECT_EQ(first.movesLeft, 4);
    EXPECT_EQ(first.txtBom->text, "5");
    // Every bomb is thrown, not just the first, so that no other can go off and set the flag
    // checked at the end.
    for (GP_PieceScripts* bomb : bombs) {
        bomb->gameObject().addComponent<ThrownFruit>();
    }
    EXPECT_TRUE(liveBombs(live.engine.activeScene()).empty());
    // This count would set the bomb off if it were still on the board; instead its count stays at
    // 4 and its label at 5.
    live.gm->moves = first.b + first.soluongBom;
    live.engine.step();
    EXPECT_EQ(first.movesLeft, 4);
    EXPECT_EQ(first.txtBom->text, "5");
    EXPECT_FALSE(live.goal->checkGameoverbom);
}

} // namespace
