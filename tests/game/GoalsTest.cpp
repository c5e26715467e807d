/*
 * Drives live levels by writing the score, the moves made or the goal counters directly, then
 * checks what the goal logic, its labels, the star gauge and the worm spawning make of them. The
 * logic works in passes: the first comes with the level's first frame and the others at whole
 * seconds, while a test's own changes land in between. For that reason several tests first run
 * half a second and then whole seconds, which puts one pass in each stretch. Catching a fruit acts
 * at once on counts and labels; the end of the level waits for a pass.
 */
#include "GoalFixture.h"

#include "engine/Board.h"
#include "engine/GamePiece.h"
#include "level/MissionCounter.h"
#include "level/MoveLoadingControll.h"

#include <gtest/gtest.h>

#include <array>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;

namespace {

// A goal or limit, brought to just short of ending the level, then to the point of ending it.
struct Ending {
    const char* what;
    json level;
    std::function<void(GoalLevel&)> almost;
    std::function<void(GoalLevel&)> reach;
};

void nothing(GoalLevel&) {}

json with(json level, const json& changes) {
    level.update(changes);
    return level;
}

std::vector<Ending> endings() {
    const json plain = testLevel();
    // The limits differ at equality: five moves of five end the level, while a score of 5000
    // against a threshold of 5000 does not and has to go above it.
    return {
        {"move limit", with(plain, {{"move", 5}}), [](GoalLevel& l) { l.gm->moves = 4; },
         [](GoalLevel& l) { l.gm->moves = 5; }},
        {"score above the first star", with(plain, {{"score1", 5000}}),
         [](GoalLevel& l) { l.gm->score = 5000; }, [](GoalLevel& l) { l.gm->score = 5010; }},
        // The timer counts its first second at once and one more each second.
        {"time limit", with(plain, {{"targetTime", true}, {"timeGiven", 2}}), nothing, nothing},
        {"every fruit collected", fruitLevel("apple", 1), nothing,
         [](GoalLevel& l) { l.goal->RemoveFruit("apple"); }},
        {"every worm collected", with(plain, {{"targetBug", true}, {"soluongSau", {1, 1}}}),
         [](GoalLevel& l) { l.goal->treasuresCollected = 1; },
         [](GoalLevel& l) { l.goal->treasuresCollected = 2; }},
        {"a fruit bomb went off", with(plain, {{"targetBom", true}}), nothing,
         [](GoalLevel& l) { l.goal->checkGameoverbom = true; }},
        {"out of baskets", plain, nothing, [](GoalLevel& l) { l.goal->checkgio = true; }},
        {"moves out and score above in one pass", with(plain, {{"move", 5}, {"score1", 5000}}), nothing,
         [](GoalLevel& l) {
             l.gm->moves = 5;
             l.gm->score = 6000;
         }},
    };
}

TEST(Goals, EachGoalAndLimitEndsTheLevelAtTheFirstCheckPassThatSeesItAndNoSooner) {
    for (const Ending& ending : endings()) {
        GoalLevel level(ending.level, keepTheScore());
        // The times put one pass inside each judged stretch. The pass at second 1 sees the
        // `almost` state, the `reach` state is set at 1.5, no further pass has run by 1.9, and the
        // one at second 2 has run by 2.1.
        level.engine.runFor(0.5);
        ending.almost(level);
        level.engine.runFor(1.0);
        EXPECT_FALSE(level.goal->isGameOver) << ending.what << ": short of the goal";
        ending.reach(level);
        level.engine.runFor(0.4);
        EXPECT_FALSE(level.goal->isGameOver) << ending.what << ": only a check pass ends the level";
        EXPECT_EQ(level.gm->gameState, GameState::GameActive) << ending.what;
        level.engine.runFor(0.2);
        EXPECT_TRUE(level.goal->isGameOver) << ending.what << ": the next pass ends it";
        // The end comes in two stages: the pass shuts off moves and starts finalizing, and the
        // state is GameOver once the result has been reported.
        EXPECT_FALSE(level.gm->canMove) << ending.what;
        EXPECT_EQ(level.gm->gameState, GameState::GameFinalizing) << ending.what;
        ASSERT_TRUE(level.finish()) << ending.what;
        EXPECT_EQ(level.gm->gameState, GameState::GameOver) << ending.what;
        level.engine.runFor(3.0);
        EXPECT_EQ(level.eventsOf(GameEventType::gameOver).size(), 1u)
            << ending.what << ": the level ends once";
    }
}

TEST(Goals, AGoalMetBeforeThePlayStartsEndsTheLevelAtTheFirstPassOfPlay) {
    // The level asks for fruit but lists none, and its first threshold is 0, so the goal is
    // already met when the first status pass runs. The end still waits for the pass at second 1,
    // after play has begun.
    GoalLevel level(with(testLevel(), {{"targetFruit", true}, {"score1", 0}}));
    EXPECT_TRUE(level.goal->collectedAll) << "nothing to collect";
    EXPECT_FALSE(level.goal->isGameOver);
    EXPECT_EQ(level.gm->gameState, GameState::GameActive);
    level.engine.runFor(1.1);
    EXPECT_TRUE(level.goal->isGameOver);
    ASSERT_TRUE(level.finish());
    EXPECT_TRUE(level.eventsOf(GameEventType::gameOver)[0].won);
}

TEST(Goals, AFinishedLevelTakesNoMoreMovesEvenFromASwapBeingTakenBack) {
    GoalLevel level(with(testLevel(), {{"move", 5}}), keepTheScore());
    // At 0.9 the swap begins just before the pass at second 1, so the level ends while the two
    // fruits are still moving.
    level.engine.runFor(0.9);
    // Two fruits that make no line: the swap runs into the check pass and is then taken back.
    const Vec3 from = level.gm->iBoard(3, 4).position;
    const Vec3 to = level.gm->iBoard(3, 5).position;
    level.engine.input().press(from);
    level.engine.input().move(to);
    level.engine.input().release(to);
    level.gm->moves = 5;
    ASSERT_TRUE(level.runUntil([&] { return !level.eventsOf(GameEventType::swapBack).empty(); }, 0.5));
    EXPECT_TRUE(level.goal->isGameOver) << "the level ended during the swap";
    level.engine.runFor(0.5);
    EXPECT_FALSE(level.gm->canMove);
}

TEST(Goals, TheCountersShowWhatIsLeftAndTheGlowComesWithTheLastFiveMoves) {
    GoalLevel moves(with(testLevel(), {{"move", 20}}));
    const TextMesh* movesLeft = moves.goal->movesText.get();
    GameObject* glow = moves.goal->halo.get();
    ASSERT_TRUE(movesLeft && glow);
    EXPECT_EQ(movesLeft->text, "20");
    EXPECT_FALSE(moves.goal->timeText->gameObject().activeSelf()) << "no time limit, no clock";
    moves.engine.runFor(0.5);
    // The label shows the allowed moves less those made: 20 - 14 = 6 without the glow, 20 - 15 = 5
    // with it, and 20 - 23 held at 0.
    moves.gm->moves = 14;
    moves.engine.runFor(1.0);
    EXPECT_EQ(movesLeft->text, "6");
    EXPECT_FALSE(glow->activeSelf());
    moves.gm->moves = 15;
    moves.engine.runFor(1.0);
    EXPECT_EQ(movesLeft->text, "5");
    EXPECT_TRUE(glow->activeSelf());
    moves.gm->moves = 23;
    moves.engine.runFor(1.0);
    EXPECT_EQ(movesLeft->text, "0") << "never below zero";

    GoalLevel timed(with(testLevel(), {{"targetMove", false}, {"targetTime", true}, {"timeGiven", 60}}));
    const TextMesh* timeLeft = timed.goal->timeText.get();
    ASSERT_NE(timeLeft, nullptr);
    EXPECT_EQ(timeLeft->text, "60") << "a whole number shows no decimal point";
    EXPECT_FALSE(timed.goal->movesText->gameObject().activeSelf());
    timed.engine.runFor(1.5);
    // Both values are accepted because the clock's tick and the label's update fall in the same
    // second, and the check does not depend on which comes first.
    EXPECT_TRUE(timeLeft->text == "59" || timeLeft->text == "58") << timeLeft->text;
    // A clock of 2.5 is shown as 60 - 2.5 = 57.5, so a fraction keeps its decimal while a whole
    // number drops it.
    timed.goal->timeKeeper = 2.5f;
    timed.engine.runFor(1.0);
    EXPECT_EQ(timeLeft->text, "57.5");
}

TEST(Goals, ACaughtFruitCountsDownItsMissionItemToADoneMark) {
    GoalLevel level(fruitLevel("apple", 10));
    ASSERT_EQ(level.goal->ListQuaMission.size(), 1u);
    GameObject& item = *level.goal->ListQuaMission[0].get();
    TextMesh& count = *level.goal->ListTextMesh[0].get();
    GameObject& mark = *item.children()[2];
    EXPECT_EQ(count.text, "10");
    level.goal->RemoveFruit("banana");
    EXPECT_EQ(count.text, "10") << "a fruit the level does not ask for counts for nothing";
    level.goal->isGetTypesGame = false;
    level.goal->RemoveFruit("apple");
    EXPECT_EQ(count.text, "10") << "outside a fruit level nothing counts";
    level.goal->isGetTypesGame = true;
    std::vector<std::string> seen;
    for (int catches = 0; catches < 10; ++catches) {
        level.goal->RemoveFruit("apple");
        seen.push_back(count.text);
    }
    // The label holds the plain total until the first catch, then the count left over the total,
    // and a bare 0 at the end instead of 0/10.
    EXPECT_EQ(seen, (std::vector<std::string>{"9/10", "8/10", "7/10", "6/10", "5/10", "4/10", "3/10", "2/10",
                                              "1/10", "0"}));
    EXPECT_EQ(count.color, (Color{0.f, 0.f, 0.f, 0.f})) << "the zero itself is not shown";
    EXPECT_TRUE(mark.activeSelf());
    level.goal->RemoveFruit("apple");
    EXPECT_EQ(count.text, "0");
    EXPECT_FALSE(level.goal->collectedAll) << "the status pass notices it";
    level.engine.runFor(1.0);
    EXPECT_TRUE(level.goal->collectedAll);
}

TEST(Goals, WormsOnAGoalCellAreCollectedOnePerPass) {
    TestBoard board = stillBoard();
    // One worm stands on the goal cell (3,0) and the others queue behind it in column 3, so that
    // each pass finds the next in place.
    board.set(3, 0, "W0").set(3, 1, "W0").set(3, 2, "W1");
    GoalLevel level(with(testLevel(), {{"targetBug", true}, {"soluongSau", {2, 1}}}), keepTheScore(), board);
    auto countsLeft = [&] {
        int left = 0;
        for (const Weak<TextMesh>& count : level.goal->ListTextMesh) {
            left += std::stoi(count->text);
        }
        return left;
    };
    // Each round runs 1.1 seconds and holds one pass. The first pass came with the first frame, so
    // the rounds begin at 0, 1.1 and 2.2 with one, two and three worms in.
    for (int pass = 1; pass <= 3; ++pass) {
        EXPECT_EQ(level.goal->treasuresCollected, pass) << "pass " << pass;
        EXPECT_EQ(countsLeft(), 3 - pass) << "pass " << pass;
        EXPECT_EQ(level.goal->treasureText->text, std::to_string(3 - pass));
        level.engine.runFor(0.4);
        EXPECT_EQ(level.goal->treasuresCollected, pass) << "nothing between passes";
        level.engine.runFor(0.7);
    }
    EXPECT_TRUE(level.goal->isGameOver) << "all three worms are in";
    EXPECT_TRUE(level.goal->treasureList.empty());
}

// The player reads how many are still to catch over a ring that fills, never "left / total".
TEST(Goals, AGoalItemCountsWhatIsStillToCatchOverAFillingRing) {
    GoalLevel level(fruitLevel("apple", 3));
    GameObject& item = *level.goal->ListQuaMission[0].get();
    auto* counter = item.getComponent<MissionCounter>();
    ASSERT_NE(counter, nullptr);
    // The ring's pictures run up to 12, shared out among the fruits asked for: with three apples,
    // one catch fills 12 / 3 = 4 steps, so the picture goes 00, 04, 08, 12. At the last step the
    // number gives way to the done mark.
    const std::pair<std::string, std::string> seen[] = {{"3", "00"}, {"2", "04"}, {"1", "08"}, {"", "12"}};
    for (const auto& [toCatch, ring] : seen) {
        level.engine.step();
        EXPECT_EQ(counter->toCatch->text, toCatch);
        EXPECT_EQ(counter->ring->sprite, counter->ringArt + ring);
        EXPECT_EQ(counter->doneMark->activeSelf(), toCatch.empty());
        level.goal->RemoveFruit("apple");
    }
    EXPECT_EQ(level.goal->ListTextMesh[0]->text, "0") << "the logic's own words keep their form";
}

// The item shows the count it stood at for a while as soon as it moves again, and a new attempt at
// the level counts on its own goal's items, not on the goal of the attempt before.
TEST(Goals, AGoalItemFollowsTheGoalInPlayAfterStandingStillAndInANewAttempt) {
    GoalLevel level(fruitLevel("apple", 3), keepTheScore());
    // Looks the goal up anew at every call, because loading the scene again brings a new goal and
    // a kept pointer would still name the earlier attempt's.
    auto toCatch = [&level] {
        const WinningConditions* goal = WinningConditions::of(level.engine);
        const GameObject* item = goal ? goal->ListQuaMission.at(0).get() : nullptr;
        return item ? item->getComponent<MissionCounter>()->toCatch->text : "no item";
    };
    level.goal->RemoveFruit("apple");
    level.engine.runFor(2.0);
    EXPECT_EQ(toCatch(), "2");
    level.goal->RemoveFruit("apple");
    level.engine.step();
    EXPECT_EQ(toCatch(), "1") << "one frame after the catch";

    level.engine.loadSceneNow("GamePlay");
    level.engine.step();
    WinningConditions* again = WinningConditions::of(level.engine);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->missions.size(), 1u);
    EXPECT_EQ(again->missions[0].left, 3);
    EXPECT_EQ(toCatch(), "3");
    again->RemoveFruit("apple");
    level.engine.step();
    EXPECT_EQ(toCatch(), "2");
}

// The counts decide the goal; the label only shows them, and is written over at the next catch.
TEST(Goals, TheFruitGoalFollowsTheCountsWhateverTheirLabelSays) {
    GoalLevel level(fruitLevel("apple", 2), keepTheScore());
    ASSERT_EQ(level.goal->missions.size(), 1u);
    const MissionCount& apples = level.goal->missions[0];
    TextMesh& label = *level.goal->ListTextMesh[0].get();
    EXPECT_EQ(apples.total, 2);
    // The label is set to the text of a finished goal while two apples are left, and the pass at
    // second 1 must go by the count.
    label.text = "0";
    level.engine.runFor(1.5);
    EXPECT_FALSE(level.goal->collectedAll) << "a label set to 0 by hand collects nothing";
    EXPECT_FALSE(level.goal->isGameOver);
    level.goal->RemoveFruit("apple");
    EXPECT_EQ(apples.left, 1);
    EXPECT_EQ(label.text, "1/2");
    label.text = "not a number";
    level.goal->RemoveFruit("apple");
    EXPECT_EQ(apples.left, 0);
    EXPECT_EQ(label.text, "0");
    level.engine.runFor(1.0);
    EXPECT_TRUE(level.goal->collectedAll);
    EXPECT_TRUE(level.goal->isGameOver);
}

// Each worm counts down the item of its own look, whatever its visual looks like. The first worm
// is in as the level starts; the two still on the way are given the second look.
TEST(Goals, AWormCountsDownTheItemOfItsLook) {
    TestBoard board = stillBoard();
    board.set(3, 0, "W0").set(3, 1, "W0").set(3, 2, "W0");
    GoalLevel level(with(testLevel(), {{"targetBug", true}, {"soluongSau", {3, 3}}}), keepTheScore(), board);
    ASSERT_EQ(level.goal->treasuresCollected, 1);
    ASSERT_EQ(level.goal->missions.size(), 2u);
    // The level asks for 3 + 3 = 6 worms and one is in after the first frame, so five remain over
    // both items. Which item the first one counted for is not assumed; the test keeps the counts
    // it finds.
    const int firstLeft = level.goal->missions[0].left;
    const int secondLeft = level.goal->missions[1].left;
    EXPECT_EQ(firstLeft + secondLeft, 5);
    ASSERT_EQ(level.goal->treasureList.size(), 2u);
    for (const auto& worm : level.goal->treasureList) {
        // The look is the index into the goal's missions: with look 1 on both remaining worms, the
        // second item loses two and the first keeps its count.
        worm->look = 1;
        worm->visual()->tag = "sau1";
    }
    level.engine.runFor(2.5);
    ASSERT_EQ(level.goal->treasuresCollected, 3);
    EXPECT_EQ(level.goal->missions[0].left, firstLeft);
    EXPECT_EQ(level.goal->missions[1].left, secondLeft - 2);
    EXPECT_EQ(level.goal->ListTextMesh[0]->text, std::to_string(firstLeft));
    EXPECT_EQ(level.goal->ListTextMesh[1]->text, std::to_string(secondLeft - 2));
}

struct GaugeStep {
    long long score;
    float share;
    std::array<bool, 3> lit;
};

// A fruit level, so that no score ends it while the gauge is watched. Each band of the score fills
// a third of the bar whatever its span; a jump lights every star it passes.
TEST(StarGauge, TheBarFillsWithTheScoreAndLightsEveryStarItReaches) {
    // The last band is twice as wide as the others, which shows that each one fills a third by its
    // own span. A score of 3000 is halfway from 2000 to 4000: 2/3 + 1/2 * 1/3 = 5/6.
    const json level = with(fruitLevel("apple", 5), {{"score1", 1000}, {"score2", 2000}, {"score3", 4000}});
    // The gauge lights a star at the threshold itself, as at 1000, and a score past the last one,
    // 6000, leaves the bar full at 1.
    const GaugeStep climb[] = {
        {0, 0.f, {false, false, false}},         {500, 1.f / 6.f, {false, false, false}},
        {1000, 1.f / 3.f, {true, false, false}}, {1500, 0.5f, {true, false, false}},
        {2000, 2.f / 3.f, {true, true, false}},  {3000, 5.f / 6.f, {true, true, false}},
        {4000, 1.f, {true, true, true}},         {6000, 1.f, {true, true, true}},
    };
    const GaugeStep jump[] = {{999, 0.333f, {false, false, false}}, {3000, 5.f / 6.f, {true, true, false}}};
    for (const auto& steps : {std::vector<GaugeStep>(std::begin(climb), std::end(climb)),
                              std::vector<GaugeStep>(std::begin(jump), std::end(jump))}) {
        GoalLevel live(level, keepTheScore());
        auto* gauge = live.engine.activeScene().findComponent<MoveLoadingControll>();
        ASSERT_NE(gauge, nullptr);
        const Weak<GameObject>* stars[] = {&gauge->star1, &gauge->star2, &gauge->star3};
        for (const GaugeStep& step : steps) {
            live.gm->score = step.score;
            live.engine.runFor(2.0);
            EXPECT_NEAR(gauge->filled(), step.share, 1e-3) << "score " << step.score;
            EXPECT_NEAR(gauge->Loading->getComponent<SpriteRenderer>()->width, step.share * gauge->barLength,
                        1e-3);
            for (size_t i = 0; i < 3; ++i) {
                const bool lit = (*stars[i])->getComponent<SpriteRenderer>()->sprite == gauge->starComplete;
                EXPECT_EQ(lit, step.lit[i]) << "score " << step.score << ", star " << i + 1;
            }
        }
    }
}

// The fill glides up to a new score: part of the way after a frame, and the star only once the
// fill gets there.
TEST(StarGauge, TheFillCatchesUpWithAJumpInsteadOfLeapingToIt) {
    const json level = with(fruitLevel("apple", 5), {{"score1", 1000}, {"score2", 2000}, {"score3", 3000}});
    GoalLevel live(level, keepTheScore());
    auto* gauge = live.engine.activeScene().findComponent<MoveLoadingControll>();
    ASSERT_NE(gauge, nullptr);
    // 1000 is the first threshold, so the fill is heading for 1/3. It lies below 0.1 after one
    // frame, between 0.1 and 1/3 after another 0.2 seconds, and rests on 1/3 at the end.
    live.gm->score = 1000;
    live.engine.step();
    EXPECT_GT(gauge->filled(), 0.f);
    EXPECT_LT(gauge->filled(), 0.1f);
    EXPECT_FALSE(gauge->checkStar1) << "the star waits for the fill";
    live.engine.runFor(0.2);
    const float partWay = gauge->filled();
    EXPECT_GT(partWay, 0.1f);
    EXPECT_LT(partWay, 1.f / 3.f);
    live.engine.runFor(2.0);
    EXPECT_FLOAT_EQ(gauge->filled(), 1.f / 3.f);
    EXPECT_TRUE(gauge->checkStar1);
}

struct SpawnCase {
    const char* what;
    bool wormLevel;
    int collected;
    int maxOnScreen;
    // A percentage: 100 rules out chance as the reason for a refusal, and 0 refuses even where
    // there is room.
    int chance;
    bool expected;
};

// Several limits must all allow a spawn. The goal is 2 + 1 = 3 worms with one on the board: one
// collected makes 2, which leaves room, while two collected make 3 and leave none.
TEST(Goals, AWormMaySpawnOnlyWhileTheGoalAndTheBoardHaveRoom) {
    const SpawnCase cases[] = {
        {"room for more", true, 1, 2, 100, true},
        {"the one on the board and those collected make the total", true, 2, 2, 100, false},
        {"as many on the board as may be", true, 0, 1, 100, false},
        {"never in another level", false, 0, 2, 100, false},
        {"a chance of nothing", true, 0, 2, 0, false},
    };
    for (const SpawnCase& c : cases) {
        TestBoard board = stillBoard();
        board.set(3, 5, "W0");
        json level = testLevel();
        if (c.wormLevel) {
            level = with(level, {{"targetBug", true}, {"soluongSau", {2, 1}}});
        }
        GoalLevel live(level,
                       {{"WinningConditions", {{"maxOnScreen", c.maxOnScreen}, {"chanceToSpawn", c.chance}}}},
                       board);
        // Written after the first frame and asked about with no step in between, so no pass can
        // change the count first.
        live.goal->treasuresCollected = c.collected;
        if (c.wormLevel) {
            ASSERT_EQ(live.goal->treasureList.size(), 1u) << c.what;
            // Some worms are still due to spawn in every worm case, so a refusal comes from the
            // limit under test and not from an empty supply.
            EXPECT_GT(live.goal->countSpwanTreasure1 + live.goal->countSpwanTreasure2, 0) << c.what;
        }
        EXPECT_EQ(live.goal->canSpawnTreasure(), c.expected) << c.what;
    }
}

} // namespace
