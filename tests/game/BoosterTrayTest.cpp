/*
 * Drives the booster tray through the same input a player gives: a click on a button arms a
 * booster, and a press on a cell uses it or is refused. TrayLevel loads a settled still board with
 * a chosen stock, and the tests then compare the tray's fields, the stored counts, the emitted
 * events and the board. Later tests cover the shop that opens when the stock is empty, the look of
 * the buttons from frame to frame, and the report of a whole scenario. Time is engine time, so a
 * test has to step the engine before delayed effects or redrawn buttons show.
 */
#include "GoalFixture.h"
#include "ScenarioFixture.h"

#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PieceTracker.h"
#include "extras/GP_PieceScripts.h"
#include "extras/GP_TrayItem.h"
#include "meta/Data.h"
#include "meta/LayerShopControll.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace orchard::testing {
namespace {

using Booster = GP_TrayItem::Booster;

// These numbers are the third value of the {x, y, panel} triples given to testLevel.
constexpr int hole = 1;
constexpr int lockPanel = 2;
constexpr int rockPanel = 3;
constexpr int icePanel = 4;

// The level with a still board and the player holding `held` of every booster, settled.
struct TrayLevel : LiveLevel {
    // Found in the active scene once the level has loaded; the engine's scene holds the component,
    // and this is a plain pointer to it.
    GP_TrayItem* tray = nullptr;

    // The stock goes into the setup before load, so the tray finds it when the scene starts. The
    // constructor then runs to the first stabilize event, or for two seconds at most, so that
    // tests begin on a board at rest.
    explicit TrayLevel(int held = 2, const nlohmann::json& level = testLevel(),
                       const TestBoard& board = stillBoard()) {
        LevelSetup setup = LevelSetup().playing(level).onBoard(board.rowTexts());
        for (const GP_TrayItem::Item& item : GP_TrayItem::items) {
            setup.storing(item.key, held);
        }
        load(setup);
        tray = engine.activeScene().findComponent<GP_TrayItem>();
        runUntil([this] { return !eventsOf(GameEventType::stabilize).empty(); }, 2.0);
    }
    // Steps frame by frame until the condition holds or the given engine seconds have passed. The
    // condition is tested before each step, so one that already holds costs no frame, and once
    // more at the end, so one met by the last step still counts.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double until = engine.time() + seconds;
        while (!done() && engine.time() < until) {
            engine.step();
        }
        return done();
    }
    // A click on the booster's button, as the simulator's "button" action makes it.
    void button(Booster booster) {
        // ASSERT_NE leaves only this helper when the button is missing; the calling test is marked
        // failed but carries on.
        GameObject* shown = engine.find(GP_TrayItem::item(booster).name);
        ASSERT_NE(shown, nullptr);
        engine.input().click(*shown);
    }
    // A press and release on the cell, as a finger would.
    void tap(int x, int y) {
        // No frame runs between press and release, so whatever a test checks straight after a tap
        // was done by the input calls themselves.
        engine.input().press(gm->iBoard(x, y).position);
        engine.input().release(gm->iBoard(x, y).position);
    }
    // Reads the saved count, which can be compared with the tray's own counter to see that both
    // changed.
    int stored(Booster booster) { return engine.prefs().getInt(GP_TrayItem::item(booster).key); }
    std::vector<GameEvent> boosterEvents() const { return eventsOf(GameEventType::booster); }
};

// The hammer works in two stages: the tap takes one from the stock and disarms the button at once,
// while the piece goes later. In between the other boosters are locked, so the test looks at the
// state before, during and after the strike.
TEST(Hammer, ShowsOneLessAtOnceAndTakesThePieceASecondLater) {
    TrayLevel level(2);
    // Holding the struck piece keeps it alive after its removal, so no new piece can have the same
    // address and be mistaken for it in the comparisons below.
    const std::shared_ptr<GamePiece> struck = level.gm->iBoard(3, 4).piece();
    const long long scoreBefore = level.gm->score;
    level.button(Booster::bua);
    level.tap(3, 4);
    EXPECT_EQ(level.tray->countBua, 1);
    EXPECT_EQ(level.stored(Booster::bua), 1);
    EXPECT_FALSE(level.tray->buaClicked);
    EXPECT_TRUE(level.tray->isLocked(Booster::binhthuoc)) << "the others wait for the strike";
    EXPECT_NE(level.engine.find("bua", true), nullptr);

    level.engine.runFor(0.9);
    EXPECT_EQ(level.gm->iBoard(3, 4).piece(), struck) << "the piece stays until the hammer lands";
    // With 0.9 seconds already run, the extra 0.2 puts the strike between about 0.9 and 1.1
    // seconds after the tap.
    ASSERT_TRUE(level.runUntil([&] { return level.gm->iBoard(3, 4).piece() != struck; }, 0.2));
    EXPECT_GE(level.engine.time(), 1.0);
    EXPECT_EQ(level.gm->score, scoreBefore) << "the removed piece scores nothing";
    EXPECT_FALSE(level.tray->isLocked(Booster::binhthuoc));
    ASSERT_EQ(level.boosterEvents().size(), 1u);
    EXPECT_TRUE(level.boosterEvents()[0].accepted);
    level.engine.runFor(1.0);
    EXPECT_TRUE(level.gm->iBoard(3, 4).isFilled()) << "gravity refills the cell";
}

// The hand needs two cells. The first press is kept in pos1, and a second press that is not a side
// neighbour is refused without losing it, so the player can still choose a proper neighbour.
TEST(Hand, SwapsOnlyWithASideNeighbourOfTheFirstCell) {
    struct Case {
        const char* name;
        std::vector<ArrayRef> presses;
        int moves;
        bool stillArmed;
        int countInput;
        int handsLeft;
    };
    // In the first case (5, 4) is two cells from (3, 4) and is refused, then (4, 4) is one away
    // and completes the swap: one move, the press count back at 0 and the stock down from 2 to 1.
    // The other two end with the hand still armed, one press counted and both hands left.
    const std::vector<Case> cases = {
        {"a far cell, then a neighbour", {{3, 4}, {5, 4}, {4, 4}}, 1, false, 0, 1},
        {"a far cell only", {{3, 4}, {5, 4}}, 0, true, 1, 2},
        {"a diagonal", {{3, 4}, {4, 5}}, 0, true, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrayLevel level(2);
        const std::shared_ptr<GamePiece> first = level.gm->iBoard(3, 4).piece();
        level.button(Booster::bantay);
        for (const ArrayRef& cell : c.presses) {
            level.tap(cell[0], cell[1]);
        }
        EXPECT_EQ(level.tray->pos1, (ArrayRef{3, 4}));
        level.engine.runFor(1.0);
        EXPECT_EQ(level.gm->moves, c.moves);
        EXPECT_TRUE(level.eventsOf(GameEventType::swapBack).empty()) << "the hand's swap stands";
        EXPECT_TRUE(level.eventsOf(GameEventType::match).empty()) << "and makes no line";
        EXPECT_EQ(level.tray->bantayClicked, c.stillArmed);
        EXPECT_EQ(level.tray->countInput, c.countInput);
        EXPECT_EQ(level.stored(Booster::bantay), c.handsLeft);
        // The piece that began at (3, 4) must stand at (4, 4) exactly when the swap was made;
        // comparing pointers tells it from another piece of the same colour.
        EXPECT_EQ(level.gm->iBoard(4, 4).piece() == first, c.moves == 1);
    }
}

// The hand armed, a dragged swap stands without a line too, and it uses the hand.
TEST(Hand, ArmedKeepsADraggedSwapAndIsUsedByIt) {
    TrayLevel level(2);
    level.button(Booster::bantay);
    // A drag takes the place of the two taps here, so the hand has to be used up by the swap
    // itself and not by the tray's count of presses.
    level.drag(4, 6, 5, 6);
    level.engine.runFor(1.0);
    EXPECT_EQ(level.gm->moves, 1);
    EXPECT_TRUE(level.eventsOf(GameEventType::swapBack).empty());
    EXPECT_FALSE(level.tray->bantayClicked);
    EXPECT_EQ(level.stored(Booster::bantay), 1);
}

// Every booster refuses a cell that cannot take it, stays armed and keeps its count.
TEST(Booster, RefusedOnACellThatCannotTakeIt) {
    struct Case {
        const char* name;
        Booster booster;
        std::vector<std::array<int, 3>> panels;
        std::vector<ArrayRef> presses;
        // What stands at (3,4) instead of the still board's fruit.
        std::string placed{};
    };
    // A hand onto a lock needs two presses, as its first cell is a plain fruit and the refusal
    // comes with the second. The hand from a lock is refused on the first.
    const std::vector<Case> cases = {
        {"hammer on a hole", Booster::bua, {{3, 4, hole}}, {{3, 4}}},
        {"medicine on a hole", Booster::binhthuoc, {{3, 4, hole}}, {{3, 4}}},
        {"medicine on a worm", Booster::binhthuoc, {}, {{3, 4}}, "W0"},
        {"spray on a plain fruit", Booster::binhxit, {}, {{3, 4}}},
        {"hand onto a lock", Booster::bantay, {{4, 4, lockPanel}}, {{3, 4}, {4, 4}}},
        {"hand from a lock", Booster::bantay, {{3, 4, lockPanel}}, {{3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board = stillBoard();
        if (!c.placed.empty()) {
            board.set(3, 4, c.placed);
        }
        TrayLevel level(2, testLevel(c.panels), board);
        // The token is taken before the booster is armed, so the comparison at the end shows that
        // the refusal left the cell's content alone.
        const std::string before = tokenOf(level.gm->iBoard(3, 4));
        level.button(c.booster);
        for (const ArrayRef& cell : c.presses) {
            level.tap(cell[0], cell[1]);
        }
        // Longer than the hammer's delay of about a second, so a strike wrongly begun would have
        // changed the cell by the time it is checked.
        level.engine.runFor(1.5);
        ASSERT_FALSE(level.boosterEvents().empty());
        // The last event is the one judged, because a case may press more than one cell.
        EXPECT_FALSE(level.boosterEvents().back().accepted);
        EXPECT_EQ(level.tray->isArmed(c.booster), true);
        EXPECT_EQ(level.stored(c.booster), 2);
        EXPECT_EQ(tokenOf(level.gm->iBoard(3, 4)), before);
        EXPECT_EQ(level.gm->moves, 0);
    }
}

TEST(Spray, DefusesAFruitBombAndUsesABottleEachTime) {
    TrayLevel level(3);
    auto* bomb = level.gm->iBoard(3, 4).piece()->visual()->getComponent<GP_PieceScripts>();
    ASSERT_NE(bomb, nullptr);
    // The still board has a plain fruit here, which the spray refuses, so the piece is made a bomb
    // by hand before the first spray.
    bomb->isBomb = true;
    // Using the spray disarms it, so the button is clicked again each round. The second bottle
    // goes on the bomb already defused and is spent all the same: the stock goes from 3 to 2 to 1.
    for (int sprayed = 1; sprayed <= 2; ++sprayed) {
        level.button(Booster::binhxit);
        level.tap(3, 4);
        EXPECT_EQ(level.stored(Booster::binhxit), 3 - sprayed);
        EXPECT_FALSE(level.tray->binhxitClicked);
    }
    EXPECT_FALSE(bomb->enabled()) << "it never counts down again";
    // The bomb's parts are child objects of the piece's visual, so they are checked apart from the
    // script that counts.
    for (GameObject* part : bomb->gameObject().children()) {
        EXPECT_FALSE(part->activeSelf());
    }
}

// The piece under the medicine is a column piece of colour 2. Its line has to fire before it is
// replaced, and the result is a five with slotNum 0, whatever colour stood there before. All of it
// is checked without running a frame.
TEST(Medicine, FiresALinePieceFirstThenLeavesAFiveOfColourZero) {
    TestBoard board = stillBoard();
    board.set(3, 4, "V2");
    TrayLevel level(2, testLevel(), board);
    level.button(Booster::binhthuoc);
    level.tap(3, 4);
    const std::vector<GameEvent> lines = level.eventsOf(GameEventType::lineFired);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, "column");
    EXPECT_EQ(tokenOf(level.gm->iBoard(3, 4)), "F");
    EXPECT_EQ(level.gm->iBoard(3, 4).piece()->slotNum, 0);
    EXPECT_EQ(level.stored(Booster::binhthuoc), 1);
    EXPECT_FALSE(level.tray->armed().has_value());
}

// A second press disarms, and a booster with none left asks for the shop instead of arming.
TEST(BoosterButton, PressedAgainDisarmsAndWithNoneLeftAsksForTheShop) {
    for (const GP_TrayItem::Item& item : GP_TrayItem::items) {
        SCOPED_TRACE(item.name);
        TrayLevel level(2);
        level.button(item.booster);
        EXPECT_TRUE(level.tray->isArmed(item.booster));
        // While one booster is armed the rest are locked, and the armed one stays unlocked so that
        // a second press can disarm it.
        for (const GP_TrayItem::Item& other : GP_TrayItem::items) {
            EXPECT_EQ(level.tray->isLocked(other.booster), other.booster != item.booster);
        }
        level.button(item.booster);
        EXPECT_FALSE(level.tray->armed().has_value());
        // Arming costs nothing; the stock falls when a cell takes the booster, so a press and a
        // second press leave both in store.
        EXPECT_EQ(level.stored(item.booster), 2);
        EXPECT_FALSE(level.tray->shopRequested);

        TrayLevel empty(0);
        empty.button(item.booster);
        EXPECT_FALSE(empty.tray->armed().has_value());
        // The wanted booster's name is left in the prefs under "item", next to the request for the
        // shop.
        EXPECT_EQ(empty.engine.prefs().getString("item"), item.name);
        EXPECT_TRUE(empty.tray->shopRequested);
        EXPECT_TRUE(empty.tray->showShop);
        // The shop layer is looked up after one frame, while the tray's flags above are already
        // set by the click.
        empty.engine.step();
        ASSERT_NE(LayerShopControll::layerShopControll(empty.engine), nullptr);
    }
}

// While the shop is open the board's cells take no booster; closed, they do again. With no shop
// to answer, asking for it only says so.
TEST(BoosterButton, AnOpenShopKeepsTheCellsFromTheArmedBooster) {
    // Starts with an empty stock so that the click opens the shop, then credits one hammer while
    // it is still open. That makes it possible to have an armed booster and an open shop together.
    TrayLevel level(0);
    level.button(Booster::bua);
    ASSERT_TRUE(level.tray->showShop);
    level.engine.step();
    // The stored count is raised before the event goes out, and the tray's count is checked right
    // after it with no frame between.
    Data::UpdateData(level.engine.prefs(), Data::keyBua, 1);
    GameEvents::of(level.engine).emit({.type = GameEventType::purchaseCredited});
    ASSERT_EQ(level.tray->countBua, 1) << "a credited purchase shows at once";
    level.button(Booster::bua);
    level.tap(3, 4);
    // No event at all, not even a refused one: the press never got as far as the booster.
    EXPECT_TRUE(level.boosterEvents().empty());
    GameObject* close = level.engine.find("shopClose");
    ASSERT_NE(close, nullptr);
    level.engine.input().click(*close);
    EXPECT_FALSE(level.tray->showShop);
    // The layer takes every press until its hide animation has played.
    level.engine.runFor(1.0);
    // The hammer was armed while the shop was open and is not clicked again, so this event also
    // shows that closing the shop left it armed.
    level.tap(3, 4);
    EXPECT_EQ(level.boosterEvents().size(), 1u);

    TrayLevel unanswered(0);
    // Without the callback the request is still recorded and logged, but showShop stays false, so
    // the cells are not blocked by a shop that never came.
    unanswered.tray->openShop = nullptr;
    unanswered.button(Booster::bua);
    EXPECT_TRUE(unanswered.tray->shopRequested);
    EXPECT_FALSE(unanswered.tray->showShop);
    EXPECT_TRUE(unanswered.log.contains("No shop to open"));
}

// A panel drawn over the piece lets the press through: the tray and the piece both hear it.
// What a booster's button shows: its face, whether its icon and armed glow are up, its count.
struct ButtonLook {
    std::string face;
    bool icon = false;
    bool glow = false;
    std::string count;
    bool operator==(const ButtonLook&) const = default;
};

// GoogleTest prints a failed comparison through this operator, so a mismatch reads as words such
// as "art/ui/booster/button icon glow 2".
std::ostream& operator<<(std::ostream& out, const ButtonLook& look) {
    return out << look.face << (look.icon ? " icon" : "") << (look.glow ? " glow" : "") << " " << look.count;
}

// Reads the look from the scene objects and not from the tray, so it tests what was drawn. A
// missing button gives an empty look and a missing part gives false or an empty text, which then
// fails the comparison instead of crashing.
ButtonLook lookOf(Engine& engine, Booster booster) {
    const GameObject* button = engine.find(GP_TrayItem::item(booster).name);
    if (!button) {
        return {};
    }
    const GameObject* badge = button->findChild("badge");
    const GameObject* count = badge ? badge->findChild("count") : nullptr;
    const GameObject* glow = button->findChild("armed");
    const GameObject* icon = button->findChild("icon");
    const auto* face = button->getComponent<SpriteRenderer>();
    const auto* text = count ? count->getComponent<TextMesh>() : nullptr;
    return {face ? face->sprite : "", icon && icon->activeSelf(), glow && glow->activeSelf(),
            text ? text->text : ""};
}

// Each frame the buttons show what the tray holds now, through arming, a strike and a purchase.
TEST(BoosterButton, ShowsTheTrayAsItChangesFromFrameToFrame) {
    TrayLevel level(2);
    const ButtonLook normal{"art/ui/booster/button", true, false, "2"};
    const ButtonLook locked{"art/ui/booster/locked", false, false, "2"};
    // Buttons are brought up to date by a frame, so one step comes before the reading. Further
    // lookOf calls without a step read the other buttons in that same frame.
    const auto lookAfterAFrame = [&](Booster booster) {
        level.engine.step();
        return lookOf(level.engine, booster);
    };
    EXPECT_EQ(lookAfterAFrame(Booster::bua), normal);
    EXPECT_EQ(lookOf(level.engine, Booster::bantay), normal);

    level.button(Booster::bua);
    EXPECT_EQ(lookAfterAFrame(Booster::bua), (ButtonLook{"art/ui/booster/button", true, true, "2"}));
    EXPECT_EQ(lookOf(level.engine, Booster::binhxit), locked);

    level.tap(3, 4);
    // During the strike the hammer's own button is locked as well, and already shows the lowered
    // count.
    EXPECT_EQ(lookAfterAFrame(Booster::bua), (ButtonLook{"art/ui/booster/locked", false, false, "1"}));
    EXPECT_EQ(lookOf(level.engine, Booster::binhthuoc), locked) << "the others wait for the strike";

    // The strike's end is awaited by its flag and not by a fixed time; the next frame then shows
    // the buttons unlocked.
    ASSERT_TRUE(level.runUntil([&] { return !level.tray->hammerStriking; }, 2.0));
    EXPECT_EQ(lookAfterAFrame(Booster::bua), (ButtonLook{"art/ui/booster/button", true, false, "1"}));
    EXPECT_EQ(lookOf(level.engine, Booster::binhthuoc), normal);

    // UpdateData adds to the stored count: the 1 left after the strike and the 4 bought make 5.
    Data::UpdateData(level.engine.prefs(), Data::keyBua, 4);
    GameEvents::of(level.engine).emit({.type = GameEventType::purchaseCredited});
    EXPECT_EQ(lookAfterAFrame(Booster::bua).count, "5");
}

TEST(CellPress, UnderACoveringPanelReachesTheTrayAndThePiece) {
    for (int panel : {lockPanel, rockPanel, icePanel}) {
        SCOPED_TRACE("panel " + std::to_string(panel));
        TrayLevel level(2, testLevel({{3, 4, panel}}));
        level.button(Booster::bua);
        // The press is held and not yet released, because the drag it starts on the piece can be
        // seen only while it lasts.
        level.engine.input().press(level.gm->iBoard(3, 4).position);
        ASSERT_EQ(level.boosterEvents().size(), 1u);
        EXPECT_EQ(level.boosterEvents()[0].x, 3);
        EXPECT_EQ(level.boosterEvents()[0].y, 4);
        // A cell under a panel may hold no piece, and then the tray's event is all there is to
        // check.
        if (level.gm->iBoard(3, 4).isFilled()) {
            EXPECT_TRUE(PieceTracker::drag(level.engine).isBeingDragged);
        }
        level.engine.input().release(level.gm->iBoard(3, 4).position);
    }
}

// The simulator's view of the tray: its buttons clicked by name, the cells tapped, and what the
// report then holds, the same with the level's sounds and effects as without them.
TEST(BoosterScenario, ReportsTheTrayTheStoreAndTheBoosterEvents) {
    // The tap comes 0.1 seconds after the click, and running until 3.0 leaves time for the strike
    // about a second later. Only the hammer is given a stock, so the medicine's count is reported
    // as 0.
    const nlohmann::json hammerUsed = {
        {"level", testLevel()},
        {"board", stillBoard().rows()},
        {"prefs", {{"totalbua", 2}}},
        {"actions", {{{"at", 0.5}, {"button", "bua"}}, {{"at", 0.6}, {"tap", {3, 4}}}}},
        {"until", 3.0}};
    for (bool presented : {false, true}) {
        SCOPED_TRACE(presented ? "presented" : "headless");
        // Works on a copy, so the shared scenario stays as it is for the next round and for the
        // medicine case below.
        nlohmann::json scenario = hammerUsed;
        scenario["presentation"] = presented;
        const ScenarioOutcome outcome = runScenario(scenario);
        ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
        const auto& report = outcome.report;
        EXPECT_EQ(report["tray"]["armed"], nullptr);
        EXPECT_EQ(report["tray"]["counts"]["bua"], 1);
        EXPECT_EQ(report["tray"]["counts"]["binhthuoc"], 0);
        EXPECT_EQ(report["prefs"]["totalbua"], 1);
        const auto boosters = eventsOf(report, "booster");
        ASSERT_EQ(boosters.size(), 1u);
        EXPECT_EQ(boosters[0]["kind"], "bua");
        EXPECT_EQ(boosters[0]["at"], nlohmann::json::array({3, 4}));
        EXPECT_EQ(boosters[0]["accepted"], true);
    }

    // Only the actions differ. With no medicine in store, the click must leave nothing armed, name
    // the booster in the prefs and report the shop as open.
    nlohmann::json noBottle = hammerUsed;
    noBottle["actions"] = {{{"at", 0.5}, {"button", "binhthuoc"}}};
    const ScenarioOutcome outcome = runScenario(noBottle);
    ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    EXPECT_EQ(outcome.report["prefs"]["item"], "binhthuoc");
    EXPECT_EQ(outcome.report["tray"]["armed"], nullptr);
    EXPECT_EQ(outcome.report["shop"]["open"], true);
}

} // namespace
} // namespace orchard::testing
