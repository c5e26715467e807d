/*
 * Plays the basket tray in a live level: fruit falls into baskets, used-up baskets are replaced
 * from stock or the rest close up, and an empty tray loses the level. A shared level fixture
 * installs a sound recorder, the basket templates and a scene that surely has a tray, then loads
 * the level and finds the tray in it. Tests change baskets or counters directly, let the engine
 * run for a set time, and read the result from the tray, the counters, the stored stock and the
 * events caught. Many tests set checkMoveBasket by hand, since the tray does not change before it
 * is true.
 */
#include "LiveLevel.h"
#include "ScenarioFixture.h"

#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/ThrownFruit.h"
#include "extras/GP_Basket1.h"
#include "extras/GP_BasketProperty.h"
#include "extras/GP_TrayBasket.h"
#include "level/WinningConditions.h"
#include "meta/Data.h"
#include "platform/Engine.h"
#include "scenes/BasketTray.h"
#include "scenes/GameScenes.h"
#include "sim/BoardTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;

namespace {

constexpr int slots = 9;
// Removing this many from a fresh basket uses it up in one call, which is how the tests empty a
// place without throwing fruit.
constexpr int fullBasket = 6;

// Notes each clip played once, in order, so tests can count how often a sound was asked for; music
// is ignored.
class CountingSound final : public SoundOutput {
public:
    std::vector<std::string> played;
    void playOnce(std::string_view clip) override { played.emplace_back(clip); }
    void playMusic(std::string_view) override {}
    void pauseMusic() override {}
    long count(const std::string& clip) const { return std::count(played.begin(), played.end(), clip); }
};

// The level scene with its basket tray. A level scene that does not build the tray itself holds
// a bare one, which this replaces.
void buildLevelWithTray(Scene& scene) {
    buildGamePlay(scene, SceneSettings(json{{"GameManager", {{"gameUpdateSpeed", 60}}}}));
    for (GP_TrayBasket* bare : scene.findComponents<GP_TrayBasket>(true)) {
        // A tray that already holds baskets was built by the level scene, and building another
        // would leave two.
        if (!bare->basketCurrent.empty()) {
            return;
        }
        scene.destroy(bare->gameObject());
    }
    // The panel is dereferenced unchecked, so buildGamePlay must have made it by now.
    buildBasketTray(scene, *scene.find(BrixUtils::gmPanelName));
}

// A level of five fruits on the still test board (no gravity passes), `stock` baskets in store.
struct BasketLevel : LiveLevel {
    // The engine owns the sound output; this pointer is set in withTray, before the level scene is
    // built.
    CountingSound* sound = nullptr;
    GP_TrayBasket* tray = nullptr;
    // Filled by the listener given to load, which keeps only the caught events.
    std::vector<GameEvent> caught;

    // The hooks capture this, so a level must stay where it was built and not be copied or moved.
    // The tray can only be looked up after load, when the scene exists.
    explicit BasketLevel(int stock, const TestBoard& board = TestBoard(),
                         const json& levelFile = testLevel()) {
        load(LevelSetup()
                 .playing(levelFile)
                 .storing(Data::keyGio, stock)
                 .onBoard(board.rowTexts())
                 .inScene("BasketPlay")
                 .before([this](Engine& game) { withTray(game); })
                 .hearing([this](const GameEvent& event) {
                     if (event.type == GameEventType::caught) {
                         caught.push_back(event);
                     }
                 }));
        tray = engine.activeScene().findComponent<GP_TrayBasket>();
    }

    void withTray(Engine& game) {
        auto counting = std::make_unique<CountingSound>();
        sound = counting.get();
        game.setSound(std::move(counting));
        registerBasketTemplates(game.templates());
        // The name must match the one given to inScene, and it has to be registered before the
        // scene is loaded.
        game.registerScene("BasketPlay", buildLevelWithTray);
    }

    // Returns a reference, so a test can set a counter as well as read it.
    GP_TrayBasket::Counters& counts() { return GP_TrayBasket::counters(engine); }

    // Null where the place has no basket; basket() and countText() dereference the result, so they
    // are only for places that have one.
    GameObject* basketAt(int slot) const { return tray->lstBasketMove[static_cast<size_t>(slot)].get(); }
    GP_BasketProperty& basket(int slot) const { return *basketAt(slot)->getComponent<GP_BasketProperty>(); }
    std::string countText(int slot) const { return basket(slot).txtCount->text; }
    Vec3 slotPosition(int slot) const { return tray->slotObject(slot)->transform.position(); }
    // Reads the saved stock, which can lag behind counts().totalBaket while an earned basket is
    // still on its way.
    int storedBaskets() { return engine.prefs().getInt(Data::keyGio); }

    // Makes a loose fruit that is not part of the board. Its name decides the kind reported when
    // it is caught, and the ThrownFruit component makes it count as in flight. The reference dies
    // with the fruit, so callers that step the engine keep a handle instead.
    GameObject& throwFruit(const std::string& name, Vec3 at, float radius = 0.3f) {
        GameObject& fruit = engine.activeScene().createObject(name);
        fruit.addComponent<ThrownFruit>();
        fruit.transform.setPosition(at);
        fruit.addComponent<CircleCollider2D>().radius = radius;
        fruit.addComponent<Rigidbody2D>().gravityScale = 6.f;
        return fruit;
    }
    // Steps until the handle's target is gone; false if it is still there after two seconds.
    bool stepUntilGone(const Weak<GameObject>& object) {
        // The handle turns false when its object is destroyed, which ends the loop early.
        for (int frame = 0; frame < 120 && object; ++frame) {
            engine.step();
        }
        return !object;
    }
};

// Compares x and y only; depth is left out.
void expectAt(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(FruitKindName, DropsOnlyAWholeCloneEnding) {
    // The ending must be there with both brackets: "Clone" stays whole, while a name that is
    // nothing but "(Clone)" becomes empty.
    const std::pair<const char*, const char*> names[] = {{"apple", "apple"},
                                                         {"apple(Clone)", "apple"},
                                                         {"apple_h", "apple_h"},
                                                         {"(Clone)", ""},
                                                         {"Clone", "Clone"}};
    for (const auto& [objectName, kind] : names) {
        EXPECT_EQ(fruitKindName(objectName), kind) << objectName;
    }
}

TEST(BasketTray, StartsWithABasketOfSixInEveryPlaceAndShowsTheStock) {
    BasketLevel level(2);
    EXPECT_EQ(level.counts().SoluongBasket, slots);
    EXPECT_EQ(level.counts().totalBaket, 2);
    EXPECT_EQ(level.tray->txtTotalBasket->text, "2");
    for (int slot = 0; slot < slots; ++slot) {
        ASSERT_NE(level.basketAt(slot), nullptr) << slot;
        EXPECT_EQ(level.countText(slot), "6");
        EXPECT_EQ(level.basket(slot).index, slot);
        // The row is centred on slot 4 with 0.95 between places, so slot 0 stands at x = -3.8 and
        // slot 8 at 3.8.
        expectAt(level.basketAt(slot)->transform.position(), {(slot - 4) * 0.95f, -6.2f, 0.f});
    }
}

TEST(BasketTray, ABasketOfSixGoesOnItsSixthCatch) {
    BasketLevel level(0);
    // A handle rather than a pointer, because the sixth catch destroys the basket while the loop
    // still asks for it.
    const Weak<GameObject> basket = level.basketAt(4)->handle();
    std::vector<std::string> texts;
    for (int k = 0; k < fullBasket; ++k) {
        GameObject& fruit = level.throwFruit("pear", level.slotPosition(4) + Vec3{0.f, 1.f, 0.f});
        ASSERT_TRUE(level.stepUntilGone(fruit.handle())) << "catch " << k + 1;
        // After the sixth catch the basket is gone and no text is read, which is why six throws
        // leave only five texts.
        if (basket) {
            texts.push_back(basket->getComponent<GP_BasketProperty>()->txtCount->text);
            EXPECT_EQ(basket->getComponent<Animator>()->lastTrigger, "scale");
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(basket);
    EXPECT_EQ(level.tray->slotCounts()[4], std::nullopt);
    EXPECT_FALSE(level.tray->slotObject(4)->getComponent<GP_Basket1>()->active);
    EXPECT_TRUE(level.tray->slotObject(3)->getComponent<GP_Basket1>()->active);
    EXPECT_EQ(level.counts().SoluongBasket, slots - 1);
    ASSERT_EQ(level.caught.size(), 6u);
    for (const GameEvent& event : level.caught) {
        EXPECT_EQ(event.kind, "pear");
        EXPECT_EQ(event.slot, 4);
    }
}

TEST(BasketTray, AUsedUpBasketIsReplacedOnceNoFruitFliesAndPlayMayMove) {
    BasketLevel level(2);
    // Opens a gap in slot 3 while two baskets are in stock. The three conditions for filling it
    // are then missing one after the other, each for a full second.
    level.basket(3).RemoveCountBasket(fullBasket);
    auto unchanged = [&](const char* why) {
        level.engine.runFor(1.0);
        EXPECT_EQ(level.basketAt(3), nullptr) << why;
        EXPECT_EQ(level.counts().totalBaket, 2) << why;
    };
    unchanged("no fruit thrown in this run yet");
    // Stands for a throw having happened; from here on only the flying fruit holds the tray back.
    level.counts().checkMoveBasket = true;
    GameObject& flying = level.engine.activeScene().createObject("apple");
    flying.addComponent<ThrownFruit>();
    unchanged("a thrown fruit is still about");
    level.engine.activeScene().destroy(flying);
    level.gm->canMove = false;
    unchanged("play may not move");

    level.gm->canMove = true;
    level.engine.step();
    ASSERT_NE(level.basketAt(3), nullptr);
    EXPECT_EQ(level.counts().totalBaket, 1);
    EXPECT_EQ(level.storedBaskets(), 1);
    EXPECT_EQ(level.counts().SoluongBasket, slots);
    EXPECT_EQ(level.basket(3).count, fullBasket);
    // The new basket starts at the tray's basketInstance and then travels, reaching its place
    // within the second run below.
    expectAt(level.basketAt(3)->transform.position(), level.tray->basketInstance->transform.position());
    level.engine.runFor(1.0);
    expectAt(level.basketAt(3)->transform.position(), level.slotPosition(3));
    EXPECT_EQ(level.counts().totalBaket, 1) << "a full tray takes no more";
    EXPECT_EQ(level.tray->txtTotalBasket->text, "1");
}

TEST(BasketTray, WithoutStockTheBasketsLeftCloseUpInTheMiddle) {
    struct Case {
        std::vector<int> kept;
        int first;
    };
    // Each row gives the slots whose baskets stay and the slot where the closed-up group begins.
    // Baskets from 0, 2, 6 and 8 end in 3, 4, 5 and 6 in that order.
    const Case cases[] = {{{0, 2, 6, 8}, 3},
                          {{8}, 4},
                          {{0, 8}, 3},
                          {{0, 1, 2}, 3},
                          {{0, 1, 2, 3, 8}, 2},
                          {{3, 4, 5, 6, 7, 8}, 1},
                          {{0, 1, 3, 4, 5, 7, 8}, 1},
                          {{1, 2, 3, 4, 5, 6, 7, 8}, 0},
                          {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 0}};
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.kept.size() << " baskets from slot " << row.kept.front());
        BasketLevel level(0);
        // Ids are gathered in slot order. Finding the same ids again shows that the baskets
        // themselves moved and kept their order, rather than being made anew.
        std::vector<uint64_t> keptIds;
        for (int slot = 0; slot < slots; ++slot) {
            if (std::find(row.kept.begin(), row.kept.end(), slot) != row.kept.end()) {
                keptIds.push_back(level.basketAt(slot)->id());
            } else {
                level.basket(slot).RemoveCountBasket(fullBasket);
            }
        }
        level.counts().checkMoveBasket = true;
        level.engine.runFor(1.0);
        for (int slot = 0; slot < slots; ++slot) {
            // Position within the closed-up group: with first = 3, slot 5 gives k = 2 and must
            // hold the third basket kept. Below 0 or past the last id the place must be empty.
            const int k = slot - row.first;
            if (k >= 0 && k < static_cast<int>(keptIds.size())) {
                ASSERT_NE(level.basketAt(slot), nullptr) << slot;
                EXPECT_EQ(level.basketAt(slot)->id(), keptIds[static_cast<size_t>(k)]) << slot;
                EXPECT_EQ(level.basket(slot).index, slot);
                expectAt(level.basketAt(slot)->transform.position(), level.slotPosition(slot));
            } else {
                EXPECT_EQ(level.basketAt(slot), nullptr) << slot;
            }
        }
        EXPECT_EQ(level.counts().SoluongBasket, static_cast<int>(row.kept.size()));
    }
}

TEST(BasketTray, CompactionStartsWhereTheBasketsLeftAreCentred) {
    // Indexed by the number of baskets left. Odd counts centre exactly on slot 4, so five fill 2
    // to 6. Even counts are half a place off: two, six and eight lean left, but four lean right
    // and fill 3 to 6.
    const int expected[] = {0, 4, 3, 3, 3, 2, 1, 1, 0, 0};
    for (int n = 0; n <= slots; ++n) {
        EXPECT_EQ(GP_TrayBasket::firstCompactedSlot(n), expected[n]) << n;
    }
}

TEST(BasketTray, AnEarnedBasketArrivesEverySixTenthsOfASecond) {
    BasketLevel level(0);
    const Vec3 madeAt{2.f, 1.4f, 0.f};
    level.tray->startRoutine(level.tray->AddBasket(5, madeAt, 0));
    // The whole reward is counted as earned at once, before any basket has arrived.
    EXPECT_EQ(level.tray->basketsEarned, 5);
    Scene& scene = level.engine.activeScene();
    // Puts the first look between the two moments of one arrival; steps of 0.6 then keep every
    // later look at the same point, so k baskets are counted and k - 1 stored.
    level.engine.runFor(0.45);
    for (int k = 1; k <= 5; ++k) {
        // Halfway between the basket counted in and the store written.
        EXPECT_EQ(level.counts().totalBaket, k) << k;
        EXPECT_EQ(level.storedBaskets(), k - 1) << k;
        ASSERT_NE(scene.find("basketIcon"), nullptr) << k;
        level.engine.runFor(0.6);
    }
    EXPECT_EQ(level.counts().totalBaket, 5);
    EXPECT_EQ(level.storedBaskets(), 5);
    EXPECT_EQ(level.sound->count("AddBasket"), 5);
    EXPECT_EQ(level.tray->txtTotalBasket->text, "5");
    EXPECT_EQ(scene.find("basketIcon"), nullptr);
}

TEST(BasketTray, TwoFruitsInOneStepUseUpABasketOfOneOnce) {
    BasketLevel level(0);
    // One catch is now enough to use the basket up, so both fruits overlap a basket that can take
    // only one of them.
    level.basket(4).count = 1;
    const Weak<GameObject> first = level.throwFruit("apple", level.slotPosition(4)).handle();
    const Weak<GameObject> second = level.throwFruit("grape", level.slotPosition(4)).handle();
    level.engine.step();
    EXPECT_EQ(level.basketAt(4), nullptr);
    EXPECT_EQ(level.counts().SoluongBasket, slots - 1);
    // Only the fruit made first is caught; the count of baskets also falls by one, not two.
    ASSERT_EQ(level.caught.size(), 1u);
    EXPECT_EQ(level.caught[0].kind, "apple");
    EXPECT_FALSE(first);
    EXPECT_TRUE(second) << "a used-up basket catches nothing more";
}

TEST(BasketTray, NoBasketLeftAndNoneInStockLosesTheLevel) {
    BasketLevel level(0);
    // Leaves the basket in the last slot standing, to show that the level is not lost one basket
    // too early.
    for (int slot = 0; slot < slots - 1; ++slot) {
        level.basket(slot).RemoveCountBasket(fullBasket);
    }
    level.engine.step();
    WinningConditions* goals = WinningConditions::of(level.engine);
    EXPECT_FALSE(goals->checkgio) << "one basket still stands";
    level.basket(slots - 1).RemoveCountBasket(fullBasket);
    level.engine.step();
    EXPECT_EQ(level.counts().SoluongBasket, 0);
    EXPECT_TRUE(goals->checkgio);
}

// The reddest the tray's looks get over a second of play.
float reddestOver(BasketLevel& level, const Renderer& shown) {
    // Less green means a redder look, so the lowest green of the 60 frames is kept; 1 is the most
    // a channel has.
    float least = 1.f;
    for (int frame = 0; frame < 60; ++frame) {
        level.engine.step();
        least = std::min(least, shown.color.g);
    }
    return least;
}

TEST(BasketTray, TheLastTwoBasketsPulseRedAndEachOneLostWarns) {
    BasketLevel level(0);
    const auto* caption = level.engine.activeScene().find("StockCaption")->getComponent<TextMesh>();
    // The caption's green at rest. With three baskets left the lowest value must still equal it,
    // so no pulse has begun.
    const float own = caption->color.g;
    for (int slot = 0; slot < slots - 3; ++slot) {
        level.basket(slot).RemoveCountBasket(fullBasket);
    }
    EXPECT_FLOAT_EQ(reddestOver(level, *caption), own) << "three baskets left";
    EXPECT_EQ(level.sound->count("basketsLow"), 0);
    // Going from three to two starts the pulse and plays the first warning. The second of frames
    // that follows would reveal a sound repeated on every frame.
    level.basket(slots - 3).RemoveCountBasket(fullBasket);
    EXPECT_LT(reddestOver(level, *caption), 0.6f);
    EXPECT_LT(level.basketAt(slots - 1)->getComponent<SpriteRenderer>()->color.g, 1.f);
    EXPECT_EQ(level.sound->count("basketsLow"), 1) << "once, not every frame";
    level.basket(slots - 2).RemoveCountBasket(fullBasket);
    level.engine.runFor(0.5);
    EXPECT_EQ(level.sound->count("basketsLow"), 2);
    level.basket(slots - 1).RemoveCountBasket(fullBasket);
    level.engine.runFor(0.5);
    EXPECT_EQ(level.sound->count("basketsLow"), 2) << "the last one gone is the loss, not a warning";
}

TEST(BasketTray, MissedFruitHopsSpinsAndGoesAfterASecondCountingNothing) {
    BasketLevel level(0);
    // Empties the place below the fruit, so that it falls through to a miss.
    level.basket(4).RemoveCountBasket(fullBasket);
    GameObject& fruit = level.throwFruit("apple", level.slotPosition(4) + Vec3{0.f, 1.f, 0.f});
    const Weak<GameObject> missed = fruit.handle();
    auto* collider = fruit.getComponent<CircleCollider2D>();
    // A miss switches the collider off, so the loop stops on that very frame and the hop speed is
    // read before gravity has slowed it.
    for (int frame = 0; frame < 60 && collider->enabled(); ++frame) {
        level.engine.step();
    }
    ASSERT_FALSE(collider->enabled());
    const float hop = fruit.getComponent<Rigidbody2D>()->velocity.y;
    EXPECT_GE(hop, 3.f);
    EXPECT_LE(hop, 7.f);
    // The hop is a whole number from 3 to 7, hence the comparison with its own rounding.
    EXPECT_EQ(hop, std::round(hop));
    // 0.9 s after the miss the fruit is still there; at 1.05 s it is gone, which brackets the one
    // second.
    level.engine.runFor(0.9);
    EXPECT_TRUE(missed);
    level.engine.runFor(0.15);
    EXPECT_FALSE(missed);
    EXPECT_TRUE(level.caught.empty());
    EXPECT_EQ(level.counts().SoluongBasket, slots - 1);
    for (int slot = 0; slot < slots; ++slot) {
        EXPECT_EQ(level.tray->slotCounts()[static_cast<size_t>(slot)],
                  slot == 4 ? std::nullopt : std::optional<int>(6));
    }
}

TEST(BasketTray, TheLineClearedOnTheBottomRowFallsIntoTheBasketsAndCountsForTheGoal) {
    TestBoard board;
    board.set(1, 0, "0").set(2, 1, "0");
    json apples = testLevel();
    apples["targetFruit"] = true;
    apples["lstMissionFruitAmout"] = {{{"name", "apple"}, {"amount", 10}}};
    BasketLevel level(0, board, apples);
    // False before the swipe, so the true found at the end must come from the fruit thrown by this
    // turn.
    ASSERT_FALSE(level.counts().checkMoveBasket);
    // A swipe from one cell to its neighbour, made as a press, a move and a release, which swaps
    // the two and completes the line.
    level.engine.input().press(level.gm->iBoard(2, 1).position);
    level.engine.input().move(level.gm->iBoard(2, 0).position);
    level.engine.input().release(level.gm->iBoard(2, 0).position);
    level.engine.runFor(1.5);
    ASSERT_EQ(level.caught.size(), 3u);
    for (const GameEvent& event : level.caught) {
        EXPECT_EQ(event.kind, "apple");
    }
    EXPECT_FALSE(ThrownFruit::anyInFlight(level.engine.activeScene()));
    EXPECT_TRUE(level.counts().checkMoveBasket) << "the thrown fruit lets the tray change between turns";
    // Used-up places count as 0. Nine baskets of six hold 54, and three catches leave 51 wherever
    // the apples landed.
    int left = 0;
    for (const std::optional<int>& count : level.tray->slotCounts()) {
        left += count.value_or(0);
    }
    EXPECT_EQ(left, slots * fullBasket - 3);
    // The goal shows what is still to be caught: 10 - 3 = 7.
    EXPECT_EQ(WinningConditions::of(level.engine)->ListTextMesh.at(0)->text, "7/10");
}

} // namespace
