/*
 * Plays level scenes in the engine and presses their menus, result cards, lessons and hint card by
 * object name, then checks scenes, prefs, pictures and recorded events. A LevelSetup describes the
 * scene, LiveLevel loads it and runs one frame, and runFor lets fades and waits pass between a
 * press and its check. Buttons on the menu panel are pressed only after btnMenu and half a second;
 * buttons on a result card only after the level has ended, which endLevel brings about. The last
 * two tests run a scenario instead and read its report.
 */
#include "GoalFixture.h"
#include "LiveLevel.h"
#include "RecordingOpener.h"

#include "extras/GP_BasketHint.h"
#include "extras/GP_ControllerButtonMenu.h"
#include "level/WinningConditions.h"
#include "meta/AdManager.h"
#include "meta/MusicControll.h"
#include "meta/TutorialScripts.h"
#include "sim/BoardTokens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;

namespace {

// Interstitials that load only when the test says so, and every call counted.
struct RecordingAds final : NullAdService {
    int loads = 0;
    int shows = 0;
    bool ready = false;
    void loadInterstitial(std::string_view, const AdRequest&) override {
        ++loads;
        // A new request makes the advert not ready, while showInterstitial leaves the flag alone.
        // The second of two presses therefore finds nothing to show only because the first one has
        // asked for the next advert.
        ready = false;
    }
    bool isInterstitialReady() const override { return ready; }
    void showInterstitial() override { ++shows; }
};

// Level 1 of two shipped levels, with thresholds low enough that a made-up score wins.
LevelSetup firstOfTwo() {
    LevelSetup setup;
    // Playing number 2 makes LiveLevel ship files for levels 1 and 2. The stored "level" of 1 is
    // written after that choice and replaces it, so level 1 is played and a win has a level 2 to
    // lead to.
    setup.playing(with(testLevel(), {{"score1", 10}, {"score2", 20}, {"score3", 30}}), 2).storing("level", 1);
    return setup;
}

// Joins the tokens of all cells in the manager's own order, so that two boards can be compared as
// one text.
std::string boardText(const GameManager& gm) {
    std::string text;
    for (const auto& cell : gm.cells()) {
        text += tokenOf(*cell) + " ";
    }
    return text;
}

// The fatal assertion leaves only this function when the object is missing; the calling test goes
// on with its next line.
void click(Engine& engine, const std::string& name) {
    GameObject* button = engine.find(name);
    ASSERT_NE(button, nullptr) << name;
    engine.input().click(*button);
}

// Uses up the moves and plays on until the result card shows.
void endLevel(LiveLevel& level, bool won) {
    // No move is played: the score is written straight into the manager and the engine is left to
    // find the level over. With the thresholds of firstOfTwo, 1000 passes all three star scores
    // and 0 reaches none.
    level.gm->score = won ? 1000 : 0;
    // The count is of moves used, not of moves left, so the allowed number means that none remain.
    level.gm->moves = WinningConditions::of(level.engine)->allowedMoves;
    level.engine.runFor(12.0);
    ASSERT_NE(level.engine.find(won ? "LayerWin" : "LayerGameOver"), nullptr);
}

// The card comes up first and its stars land on it one by one; its buttons come once the win is
// saved. "New best" shows only when the stars beat the stored ones.
TEST(LevelMenus, TheWinCardComesUpBeforeItsStarsAndLeadsOnOnceTheWinIsSaved) {
    // This win earns three stars. Against 0 stored stars that is a new best; against 3 it is only
    // a tie, so "NewBest" has to stay hidden.
    for (int storedStars : {0, 3}) {
        SCOPED_TRACE(storedStars);
        // LevelSetup::storing takes integers only and DataMap is a text, so it is written by the
        // hook, which runs before the scene loads.
        LiveLevel level(firstOfTwo().before([storedStars](Engine& engine) {
            engine.prefs().setString("DataMap", "{\"LevelMaps\":[{\"Stt\":0,\"KeyLock\":-1,\"Star\":" +
                                                    std::to_string(storedStars) +
                                                    "},{\"Stt\":1,\"KeyLock\":1,\"Star\":0}]}");
        }));
        // The level is ended by hand here, as endLevel would run twelve seconds on and miss the
        // moment the card appears.
        level.gm->score = 1000;
        level.gm->moves = WinningConditions::of(level.engine)->allowedMoves;
        // The second argument makes find return inactive objects too, which the card and its star
        // still are.
        GameObject* card = level.engine.find("LayerWin", true);
        GameObject* firstStar = level.engine.find("Star1", true);
        // Goes frame by frame, so that the checks below see the very frame in which the card
        // becomes active.
        while (!card->activeSelf()) {
            level.engine.step();
        }
        EXPECT_FALSE(firstStar->activeSelf()) << "no star before the card";
        EXPECT_EQ(level.engine.find("btnNext"), nullptr) << "no way on before the win is saved";
        // Three seconds are enough for the first star to land and for the win to be saved, which
        // is what brings the buttons.
        level.engine.runFor(3.0);
        EXPECT_TRUE(firstStar->activeSelf());
        EXPECT_NE(level.engine.find("btnNext"), nullptr);
        EXPECT_EQ(level.engine.find("txtWinGoal")->getComponent<TextMesh>()->text, "Target score reached");
        EXPECT_EQ(level.engine.find("NewBest") != nullptr, storedStars == 0);
    }
}

TEST(LevelMenus, TheMenuButtonOpensThePanelThenClosesIt) {
    LiveLevel level(LevelSetup{});
    GameObject* panel = level.engine.find("BgMenuGPlay", true);
    ASSERT_NE(panel, nullptr);
    const auto* animator = panel->getComponent<Animator>();
    // Both rounds use the same panel, so their order matters: the first press finds it closed and
    // fires anim2, the second finds it open and fires anim1.
    for (const auto& [trigger, open] : {std::pair{"anim2", true}, std::pair{"anim1", false}}) {
        click(level.engine, "btnMenu");
        level.engine.runFor(0.5);
        EXPECT_EQ(animator->lastTrigger, trigger);
        EXPECT_EQ(panel->activeSelf(), open);
    }
}

// Whatever the player set before, the switch shows its scene picture until its first press,
// which flips the setting and shows the picture of the new one.
TEST(LevelMenus, SoundAndMusicSwitchesFlipTheSettingAndShowIt) {
    struct Case {
        const char* button;
        // A pointer to the member lets the sound and music cases share one loop: player->*flag
        // reads and writes whichever setting the case names.
        bool MusicControll::*flag;
        bool before;
        const char* pictureAfter;
    };
    const Case cases[] = {
        {"btnSound", &MusicControll::isSoundOn, true, "art/ui/menu/soundOff"},
        {"btnSound", &MusicControll::isSoundOn, false, "art/ui/menu/soundOn"},
        {"btnMusic", &MusicControll::isMusicOn, true, "art/ui/menu/musicOff"},
        {"btnMusic", &MusicControll::isMusicOn, false, "art/ui/menu/musicOn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.before ? " on" : " off"));
        LiveLevel level(LevelSetup{});
        MusicControll* player = MusicControll::musicControll(level.engine);
        ASSERT_NE(player, nullptr);
        // Set after the scene has loaded, so the picture does not follow it. A case that starts
        // with the sound off still shows soundOn when the menu opens, and the press then turns the
        // setting on and shows soundOn again.
        player->*c.flag = c.before;
        click(level.engine, "btnMenu");
        level.engine.runFor(0.5);
        const auto* picture = level.engine.find(c.button)->getComponent<SpriteRenderer>();
        EXPECT_EQ(picture->sprite,
                  std::string(c.button) == "btnSound" ? "art/ui/menu/soundOn" : "art/ui/menu/musicOn");
        click(level.engine, c.button);
        EXPECT_EQ(player->*c.flag, !c.before);
        EXPECT_EQ(picture->sprite, c.pictureAfter);
    }
}

TEST(LevelMenus, BackFadesOutToTheMainMenu) {
    LiveLevel level(LevelSetup{});
    click(level.engine, "btnMenu");
    level.engine.runFor(0.5);
    click(level.engine, "btnBack");
    EXPECT_NE(level.engine.find("FadeScene"), nullptr) << "the screen fades at once";
    // The two runs pin the scene change between 0.4 and 0.6 seconds after the press: the first
    // stops short of it, the second goes past it.
    level.engine.runFor(0.4);
    EXPECT_EQ(level.engine.activeScene().name(), "GamePlay") << "the scene changes only after the fade";
    level.engine.runFor(0.2);
    EXPECT_EQ(level.engine.activeScene().name(), "GameMenu");
    // A scene without a level has no game manager. TheResultCardButtonsLeadOn uses the same answer
    // to pass over its board checks on the map.
    EXPECT_EQ(BrixUtils::gm(level.engine), nullptr);
}

TEST(LevelMenus, RateOpensTheDevelopersPage) {
    // Declared before the level so that it is destroyed after it: the opener held by the engine
    // writes here through a plain pointer.
    std::vector<std::string> opened;
    LiveLevel level(LevelSetup{}.before(
        [&opened](Engine& engine) { engine.setUrlOpener(std::make_unique<RecordingOpener>(&opened)); }));
    click(level.engine, "btnMenu");
    level.engine.runFor(0.5);
    click(level.engine, "btnRate");
    const auto* rate = level.engine.find("btnRate")->getComponent<GP_ControllerButtonMenu>();
    // The page is read from the component, so the test holds whichever one the scene sets.
    // Comparing with a list of one also shows that a press opens it just once.
    EXPECT_EQ(opened, std::vector<std::string>{rate->developerPageUrl});
}

// Next leads to the world map, where the level the win made current waits; Retry plays the same
// level again on a new board; close leaves the card up.
TEST(LevelMenus, TheResultCardButtonsLeadOn) {
    struct Case {
        const char* name;
        bool won;
        const char* button;
        const char* sceneAfter;
        // The stored "level", not the one on the board. The win has already raised it to 2, so
        // closing the win card finds 2 as well, while a lost level stays at 1.
        int levelAfter;
    };
    const Case cases[] = {
        {"next, to the map", true, "btnNext", "GameMap", 2},
        {"retry", false, "btnRetry", "GamePlay", 1},
        {"close the win card", true, "btnCloseWin", "GamePlay", 2},
        {"close the lose card", false, "btnCloseLayer", "GamePlay", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveLevel level(firstOfTwo());
        endLevel(level, c.won);
        // Taken before the press, because Retry replaces the scene and with it the manager that
        // holds this board.
        const std::string boardBefore = boardText(*level.gm);
        const bool leaves =
            std::string(c.button) != "btnCloseWin" && std::string(c.button) != "btnCloseLayer";
        click(level.engine, c.button);
        level.engine.runFor(0.4);
        EXPECT_EQ(BrixUtils::gm(level.engine), level.gm) << "the scene changes only after the wait";
        level.engine.runFor(0.2);
        EXPECT_EQ(level.engine.activeScene().name(), c.sceneAfter);
        EXPECT_EQ(level.engine.prefs().getInt("level"), c.levelAfter);
        // Asked for again because level.gm still points to the manager of the first scene, which
        // is gone after Next or Retry. From here on it serves only for comparing addresses.
        GameManager* now = BrixUtils::gm(level.engine);
        if (!leaves) {
            EXPECT_EQ(now, level.gm);
            EXPECT_NE(level.engine.find(c.won ? "LayerWin" : "LayerGameOver"), nullptr);
        } else if (now) {
            // Retry gets here, the map having no manager. The lost attempt stood at its allowed
            // moves and was over, so 0 moves and another state show that a new one has begun.
            EXPECT_EQ(now->moves, 0);
            EXPECT_NE(now->gameState, GameState::GameOver);
            EXPECT_NE(boardText(*now), boardBefore) << "a fresh attempt deals a new board";
        }
    }
}

// Each press asks for an advert, but only a loaded one shows, and every press starts the next.
TEST(LevelMenus, TwoQuickPressesOnNextShowOneInterstitial) {
    // Filled by the hook while LiveLevel loads, so it is valid only after that. The engine owns
    // the object; the test keeps this pointer to set ready and read the counts.
    RecordingAds* ads = nullptr;
    LevelSetup setup = firstOfTwo();
    setup.before([&ads](Engine& engine) {
        auto recording = std::make_unique<RecordingAds>();
        // The pointer has to be taken before the move, which leaves recording empty.
        ads = recording.get();
        engine.setAds(std::move(recording));
    });
    LiveLevel level(setup);
    ASSERT_EQ(ads->loads, 1) << "the first advert loads as the game starts";
    endLevel(level, true);
    // One finished load serves one press. The first press shows it and asks for the next, which
    // clears ready; the second shows nothing and asks again. So shows is 1 and loads is 1 + 2 = 3.
    ads->ready = true;
    click(level.engine, "btnNext");
    click(level.engine, "btnNext");
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(ads->loads, 3);
    level.engine.runFor(0.6);
    // The win set the level to 2, and the second press must not move it on.
    EXPECT_EQ(level.engine.prefs().getInt("level"), 2);
    EXPECT_EQ(ads->loads, 3) << "the next level's scene keeps the game's advert manager";
    EXPECT_NE(AdManager::of(level.engine), nullptr);
}

TEST(Tutorial, ShowsOnEveryStartOfItsLevelUntilClosedOnceAndHoldsTheBoardMeanwhile) {
    LiveLevel level(LevelSetup{}.playing(testLevel(), 2).withTutorials());
    // A swap that springs back counts as well, so the answer does not depend on whether the drag
    // makes a match on the dealt board.
    auto moved = [&level] {
        return !level.eventsOf(GameEventType::move).empty() ||
               !level.eventsOf(GameEventType::swapBack).empty();
    };
    // The lesson is left open through two more loads. With the load in LiveLevel's constructor
    // that makes three starts, hence the three "level2" lines below.
    for (int start = 0; start < 2; ++start) {
        ASSERT_NE(level.engine.find("Tutorial"), nullptr) << "start " << start;
        level.engine.loadSceneNow("GamePlay");
        // The load made a new manager, and drag reads cell positions through gm, so it must be
        // fetched again.
        level.gm = BrixUtils::gm(level.engine);
        level.engine.step();
    }
    EXPECT_EQ(std::count(level.log.lines.begin(), level.log.lines.end(), "level2"), 3);
    level.drag(3, 4, 4, 4);
    level.engine.runFor(1.0);
    EXPECT_FALSE(moved()) << "the board under the lesson takes no drag";

    click(level.engine, "tutorialClose");
    // Closing is remembered under "Level2", a different key from "level", which holds the chosen
    // level.
    EXPECT_EQ(level.engine.prefs().getInt("Level2"), 1);
    EXPECT_EQ(level.engine.find("Tutorial"), nullptr);
    level.drag(3, 4, 4, 4);
    level.engine.runFor(1.0);
    EXPECT_TRUE(moved());

    level.engine.loadSceneNow("GamePlay");
    level.engine.step();
    EXPECT_EQ(level.engine.find("Tutorial"), nullptr);
    // Still three: the fourth start, after the close, shows no lesson and logs none.
    EXPECT_EQ(std::count(level.log.lines.begin(), level.log.lines.end(), "level2"), 3);
}

TEST(Tutorial, EachOfTheFirstFourLevelsHasItsLessonAndLaterOnesNone) {
    struct Case {
        int level;
        // Null for a level without a lesson; such a case checks that nothing is shown or logged
        // and ends its round there.
        const char* picture;
    };
    const Case cases[] = {{1, "art/ui/tutorial/lesson1Match"},
                          {2, "art/ui/tutorial/lesson2Line"},
                          {3, "art/ui/tutorial/lesson3Bomb"},
                          {4, "art/ui/tutorial/lesson4Orb"},
                          {5, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // All cases play the same level file under different numbers, so the number alone picks
        // the lesson.
        LiveLevel level(LevelSetup{}.playing(testLevel(), c.level).withTutorials());
        GameObject* shown = level.engine.find("Tutorial");
        if (!c.picture) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_FALSE(level.log.contains("level"));
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getComponent<TutorialScripts>()->image->sprite, c.picture);
        EXPECT_TRUE(level.log.contains("level" + std::to_string(c.level)));
    }
}

struct HintCase {
    const char* what;
    json level;
    // Decides whether a lesson comes first: level 3 has one, level 6 has none.
    int number;
    int shownBefore;
    bool explained;
};

// On a fruit level the card waits for the lesson, holds the board while it shows, and a tap puts it
// away for good.
TEST(BasketHint, TheFirstFruitLevelExplainsTheBasketsOnceAfterItsLesson) {
    const HintCase cases[] = {
        {"a fruit level with its lesson", fruitLevel("apple", 5), 3, 0, true},
        {"a fruit level of no lesson", fruitLevel("apple", 5), 6, 0, true},
        {"a score level", testLevel(), 6, 0, false},
        {"a fruit level once the card was closed", fruitLevel("apple", 5), 6, 1, false},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.what);
        LiveLevel level(LevelSetup{}
                            .playing(c.level, c.number)
                            .storing(GP_BasketHint::shownKey, c.shownBefore)
                            .withTutorials());
        // The component stands in the scene in all four cases, the score level included; what
        // differs is whether it shows its card.
        auto* hint = level.engine.activeScene().findComponent<GP_BasketHint>();
        ASSERT_NE(hint, nullptr);
        // The wait over the lesson is a full second, twice the time in which the card comes up
        // once nothing is in its way.
        if (auto* lesson = level.engine.activeScene().findComponent<TutorialScripts>()) {
            level.engine.runFor(1.0);
            EXPECT_FALSE(hint->isShowing()) << "not over the lesson";
            lesson->close();
        }
        level.engine.runFor(0.5);
        EXPECT_EQ(hint->isShowing(), c.explained);
        if (!c.explained) {
            continue;
        }
        level.drag(3, 4, 3, 5);
        level.engine.runFor(0.5);
        EXPECT_TRUE(level.eventsOf(GameEventType::swapStarted).empty())
            << "the board under the card is not played";
        // A press and release on one spot make a tap. The spot is a board cell rather than a
        // button, as the card has to go wherever it is touched.
        const Vec3 anywhere = level.gm->iBoard(1, 1).position;
        level.engine.input().press(anywhere);
        level.engine.input().release(anywhere);
        level.engine.runFor(0.5);
        EXPECT_FALSE(hint->isShowing());
        EXPECT_EQ(level.engine.prefs().getInt(GP_BasketHint::shownKey), 1);
    }
}

// A scenario's Retry plays on in the new attempt, and its report tells of that attempt.
TEST(LevelMenus, AScenarioRetriesALostLevelAndReportsTheNewAttempt) {
    // The first attempt runs out of its 2 seconds long before the press at 10. The scene changes
    // about half a second after the press, so at 11.5 the new attempt has played about one second
    // of its own 2 and is still active.
    const json timed = with(testLevel(), {{"targetMove", false}, {"targetTime", true}, {"timeGiven", 2}});
    const ScenarioOutcome outcome =
        runScenario({{"level", timed}, {"until", 11.5}, {"actions", {{{"at", 10}, {"button", "btnRetry"}}}}});
    ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    // The one event comes from the lost attempt; the goal and state below belong to the new one. A
    // second event would mean that the new attempt had ended too.
    EXPECT_EQ(eventsOf(outcome.report, "gameOver").size(), 1u);
    EXPECT_EQ(outcome.report["goal"]["isGameOver"], false);
    EXPECT_EQ(outcome.report["gameState"], "GameActive");
    EXPECT_EQ(outcome.report["prefs"]["level"], 1);
}

// These drags would press the win card's Next button by chance if they went on after the end.
TEST(LevelMenus, RandomDragsOfAScenarioStopOnceTheLevelIsOver) {
    // The seed is fixed because it decides where the drags land, and so whether one of them could
    // hit the button.
    const ScenarioOutcome outcome = runScenario(
        {{"levelNumber", 2}, {"seed", 10}, {"randomDrags", 300}, {"until", 150}, {"stopAfterEnd", 3}});
    ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    // A press on Next would have led away to the map, so this state also tells that the finished
    // level's scene still stands.
    EXPECT_EQ(outcome.report["gameState"], "GameOver");
    EXPECT_EQ(eventsOf(outcome.report, "gameOver").size(), 1u);
}

} // namespace
