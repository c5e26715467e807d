/*
 * Opens the lucky spin over an empty map scene and checks its daily wait, its wheel, the prizes it
 * credits and the buying of a spin. SpinGame puts the clock, prefs and templates in place before
 * the layer opens, because the layer judges the stored "time" as it starts. Tests then click, move
 * the clock and step the engine, and read the result from the prefs, the objects shown and the
 * recorded spinPrize events.
 */
#include "scenes/LuckySpin.h"
#include "engine/GameEvents.h"
#include "meta/LayerShopControll.h"
#include "meta/LayerSpinControll.h"
#include "meta/SpinPrizes.h"
#include "meta/SpinTime.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Visuals.h"
#include "scenes/ShopTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orchard::testing {
namespace {

// Every SpinGame clock starts at this moment and secondsBefore counts back from it, so the
// expected waits do not depend on the machine's clock.
const LocalDateTime morning{2026, 12, 23, 9, 0, 0};
// counts() returns its numbers in this order, so a position in the one list belongs to the same
// position in the other.
const std::vector<std::string> countKeys = {"totalcoin",    "totalgio",    "totalbinhthuoc",
                                            "totalbinhxit", "totalbantay", "totalbua"};

// The lucky spin opened over an empty map scene on a clock that moves only when told to.
class SpinGame {
public:
    // Without a storedTime the "time" key stays unset, which makes a spin due at once.
    explicit SpinGame(std::optional<std::string> storedTime, int coins = 0, uint64_t seed = 1,
                      std::unique_ptr<PrefsStore> prefs = nullptr)
        : engine(EngineConfig{.seed = seed}) {
        engine.log().setSink(log.sink());
        if (prefs) {
            // The store is exchanged before the first value is written, so the time and coins
            // below go into the new one.
            engine.setPrefs(std::move(prefs));
        }
        auto source = std::make_unique<FixedDateTime>(morning);
        // The engine takes ownership of the clock; this pointer is kept so that a test can advance
        // it.
        clock = source.get();
        engine.setDateTime(std::move(source));
        if (storedTime) {
            engine.prefs().setString("time", *storedTime);
        }
        engine.prefs().setInt("totalcoin", coins);
        registerShopTemplates(engine.templates());
        registerSpinTemplates(engine.templates());
        engine.registerScene("GameMap", [](Scene&) {});
        engine.loadSceneNow("GameMap");
        // Subscribed before the layer opens, so that no prize can go unrecorded.
        GameEvents::of(engine).subscribe([this](const GameEvent& event) {
            if (event.type == GameEventType::spinPrize) {
                prizes.push_back(event);
            }
        });
        spin = openLuckySpin(engine.activeScene());
        engine.step();
    }

    void click(const std::string& name) {
        GameObject* target = engine.find(name);
        ASSERT_NE(target, nullptr) << name;
        engine.input().click(*target);
    }
    bool shown(const std::string& name) const { return engine.find(name) != nullptr; }
    // The labels are looked up beneath the countdown, so call this only while spinCountdown is
    // shown.
    std::string text(const std::string& name) const {
        GameObject* label = engine.find("spinCountdown")->findChild(name);
        return label->getComponent<TextMesh>()->text;
    }
    std::vector<int> counts() {
        std::vector<int> held;
        for (const std::string& key : countKeys) {
            held.push_back(engine.prefs().getInt(key));
        }
        return held;
    }

    Engine engine;
    LogCapture log;
    FixedDateTime* clock = nullptr;
    LayerSpinControll* spin = nullptr;
    std::vector<GameEvent> prizes;
};

// The stored text of a wait that began this many seconds before the clock's start: 0 has just
// begun, 86400 is over.
std::string secondsBefore(int seconds) {
    return spinTime::format(addSeconds(morning, -seconds));
}

TEST(LuckySpin, TimeTextsReadBackAsTheyWereWritten) {
    // Hour 0 is written as 12 AM and hour 12 as 12 PM. Month, day and hour carry no leading zero;
    // minutes and seconds do.
    EXPECT_EQ(spinTime::format({2026, 12, 23, 0, 5, 7}), "12/23/2026 12:05:07 AM");
    EXPECT_EQ(spinTime::format({2026, 1, 2, 12, 0, 0}), "1/2/2026 12:00:00 PM");
    EXPECT_EQ(spinTime::format({2026, 7, 4, 21, 59, 9}), "7/4/2026 9:59:09 PM");
    for (const LocalDateTime time :
         {LocalDateTime{2026, 12, 23, 0, 5, 7}, LocalDateTime{2026, 7, 4, 21, 59, 9},
          LocalDateTime{2024, 2, 29, 12, 30, 0}}) {
        EXPECT_EQ(spinTime::parse(spinTime::format(time)), time);
    }
    EXPECT_EQ(spinTime::parse(spinTime::defaultText), (LocalDateTime{2016, 4, 5, 12, 0, 1}));
}

struct WaitCase {
    std::optional<std::string> stored;
    // Seconds the clock moves on after the layer has started.
    int later;
    bool waiting;
    // The hour and minute labels include their colon, so the three texts joined read like
    // 04:05:09. They are empty where no wait is shown.
    const char* hours;
    const char* minutes;
    const char* seconds;
};

TEST(LuckySpin, TheCountdownShowsWhatIsLeftOfTheDayOnTheLocalClock) {
    // A wait lasts 86400 seconds and begins by showing 24:00:00. In the fourth case 71691 seconds
    // have passed, which leaves 14709, or 4 hours, 5 minutes and 9 seconds. One second before the
    // end it still waits; at 86400 exactly the spin is due.
    const WaitCase cases[] = {
        {std::nullopt, 0, false, "", "", ""},
        {secondsBefore(0), 0, true, "24:", "00:", "00"},
        {secondsBefore(0), 1, true, "23:", "59:", "59"},
        {secondsBefore(86400 - (4 * 3600 + 5 * 60 + 9)), 0, true, "04:", "05:", "09"},
        {secondsBefore(0), 86399, true, "00:", "00:", "01"},
        {secondsBefore(0), 86400, false, "", "", ""},
        {secondsBefore(86400), 0, false, "", "", ""},
        {"1/1/1 12:00:00 AM", 0, false, "", "", ""},
    };
    for (const WaitCase& wait : cases) {
        SCOPED_TRACE(wait.stored.value_or("(absent)") + " +" + std::to_string(wait.later));
        SpinGame game(wait.stored);
        game.clock->advance(wait.later);
        // The layer looks at the clock during a frame, so moving the clock shows only after a
        // step.
        game.engine.step();
        EXPECT_EQ(game.shown("spinCountdown"), wait.waiting);
        EXPECT_EQ(game.spin->spinDue(), !wait.waiting);
        if (wait.waiting) {
            EXPECT_EQ(game.text("hours") + game.text("minutes") + game.text("seconds"),
                      std::string(wait.hours) + wait.minutes + wait.seconds);
        }
    }
}

TEST(LuckySpin, AnUnreadableOrFarFutureTimeStartsAFreshWaitAndGrantsNothing) {
    const std::string aheadTwoDays = spinTime::format(addSeconds(morning, 2 * 86400));
    // The second text has a month and a day that do not exist, the third an hour that a 12-hour
    // clock lacks. The last reads well but lies two days ahead, whereas the next test keeps one
    // that is an hour ahead.
    for (const std::string& stored : {std::string("yesterday"), std::string("13/40/2026 1:00:00 PM"),
                                      std::string("12/23/2026 13:00:00 PM"), aheadTwoDays}) {
        SCOPED_TRACE(stored);
        SpinGame game(stored);
        EXPECT_TRUE(game.log.contains("the wait starts again now"));
        EXPECT_EQ(game.engine.prefs().getString("time"), spinTime::format(morning));
        EXPECT_EQ(game.spin->countTime, 86400);
        game.click("spinButton");
        // Longer than a whole spin takes, so a turn started by the press would have paid its prize
        // by now.
        game.engine.runFor(20.0);
        EXPECT_FALSE(game.spin->isTurning());
        EXPECT_TRUE(game.shown("spinBuyPopup"));
        EXPECT_TRUE(game.prizes.empty());
        EXPECT_EQ(game.counts(), std::vector<int>(countKeys.size(), 0));
    }
}

TEST(LuckySpin, ATimeLessThanADayAheadIsKept) {
    const std::string aheadAnHour = spinTime::format(addSeconds(morning, 3600));
    SpinGame game(aheadAnHour);
    EXPECT_TRUE(game.log.lines.empty());
    EXPECT_EQ(game.engine.prefs().getString("time"), aheadAnHour);
    // The wait runs from the stored time, not from now, so an hour ahead makes it 90000 seconds.
    EXPECT_EQ(game.spin->countTime, 86400 + 3600);
}

// One spin credits the one prize under the pointer where the wheel rests, and starts the wait.
TEST(LuckySpin, ASpinCreditsThePrizeWhereTheWheelRestsAndStartsTheWait) {
    // The seed decides how far the wheel turns, so the expected prize is worked out from each
    // game's rotation and not written down.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        SpinGame game(std::nullopt, 0, seed);
        game.click("spinButton");
        ASSERT_TRUE(game.spin->isTurning());
        const float rotation = game.spin->rotation;
        game.engine.runFor(5.0);
        // The wheel is still turning after five seconds. A second press must neither change where
        // it will stop nor offer a spin for sale, and the layer cannot be closed meanwhile.
        game.click("spinButton");
        EXPECT_EQ(game.spin->rotation, rotation);
        EXPECT_FALSE(game.shown("spinBuyPopup"));
        EXPECT_FALSE(game.shown("spinClose"));
        game.engine.runFor(10.0);

        EXPECT_FALSE(game.spin->isTurning());
        // The turn is a whole number of eighths, 45 degrees each, so the wheel stops on a prize
        // and not between two. It makes at least 20 full turns, 7200 degrees.
        EXPECT_EQ(std::fmod(rotation, 45.f), 0.f);
        EXPECT_GE(rotation, 7200.f);
        EXPECT_LT(rotation, 12000.f);
        // The wheel turns towards negative angles, and fmod keeps the sign. Adding 720000, which
        // is 2000 full turns, makes the angle positive without moving the resting place. A
        // rotation of 7245 rests at 315 by this line and by the next.
        const float rest = std::fmod(game.spin->gameObject().transform.localRotation + 720000.f, 360.f);
        EXPECT_FLOAT_EQ(rest, std::fmod(360000.f - rotation, 360.f));
        ASSERT_EQ(game.prizes.size(), 1u);
        // The angle goes in as negative, the way the wheel turned: -7245 rests at 315, one eighth
        // below a full turn, which is index 1.
        const size_t prize = static_cast<size_t>(restingPrizeIndex(-static_cast<int>(rotation)));
        EXPECT_EQ(game.prizes[0].kind, spinPrizes[prize].name);
        // All counts started at 0, so comparing the whole list also shows that no other prize was
        // credited.
        std::vector<int> expected(countKeys.size(), 0);
        for (size_t key = 0; key < countKeys.size(); ++key) {
            if (countKeys[key] == spinPrizes[prize].key) {
                expected[key] = spinPrizes[prize].amount;
            }
        }
        EXPECT_EQ(game.counts(), expected);
        EXPECT_EQ(game.engine.prefs().getString("time"), spinTime::format(morning));
        EXPECT_TRUE(game.shown("spinCountdown"));
        game.click("spinButton");
        EXPECT_FALSE(game.spin->isTurning());
        EXPECT_TRUE(game.shown("spinBuyPopup"));
    }
}

// The wheel resting s eighths of a turn below a full turn brings prize s + 1 under the pointer.
TEST(LuckySpin, EachRestingAngleBringsItsPrizeUnderThePointer) {
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        SpinGame game(std::nullopt);
        game.spin->gameObject().transform.localRotation = static_cast<float>(360 - 45 * s);
        // The pointer's collider credits the prize it touches in the next frame, so the wheel can
        // be set by hand and no spin is needed.
        game.engine.find("Choose")->getComponent<CircleCollider2D>()->setEnabled(true);
        game.engine.step();
        ASSERT_EQ(game.prizes.size(), 1u);
        EXPECT_EQ(game.prizes[0].kind, "Item" + std::to_string(s + 1));
        EXPECT_EQ(restingPrizeIndex(360 - 45 * s), s);
    }
}

TEST(LuckySpin, TheSecondPrizeTouchedWhileOneIsShownIsNotCredited) {
    SpinGame game(std::nullopt);
    auto* pointer = game.engine.find("Choose")->getComponent<CircleCollider2D>();
    pointer->setEnabled(true);
    game.engine.step();
    // Brings another prize under the pointer while the first is still shown: 45 is 360 - 45 * 7,
    // the last of the eight.
    game.spin->gameObject().transform.localRotation = 45.f;
    game.engine.step();
    game.engine.runFor(3.0);
    EXPECT_EQ(game.prizes.size(), 1u);
    EXPECT_EQ(game.engine.prefs().getInt("totalbinhxit"), 1);
    EXPECT_EQ(game.engine.prefs().getInt("totalcoin"), 0);
}

struct BuyCase {
    int coins;
    bool bought;
    int coinsAfter;
};

TEST(LuckySpin, ASpinIsBoughtWithAtLeastFiveThousandCoins) {
    // The price is 5000: one coin less buys nothing, the exact sum leaves 0, and one coin more is
    // left over.
    const BuyCase cases[] = {{4999, false, 4999}, {5000, true, 0}, {5001, true, 1}};
    for (const BuyCase& buy : cases) {
        SCOPED_TRACE(buy.coins);
        // The wait began a minute ago, so no spin is due and the press on the wheel's button leads
        // to the offer.
        SpinGame game(secondsBefore(60), buy.coins);
        game.click("spinButton");
        ASSERT_TRUE(game.shown("spinBuyPopup"));
        game.click("spinBuyYes");
        game.engine.step();
        EXPECT_EQ(game.engine.prefs().getInt("totalcoin"), buy.coinsAfter);
        EXPECT_EQ(game.shown("spinNotEnough"), !buy.bought);
        EXPECT_EQ(game.shown("spinBuyPopup"), !buy.bought);
        EXPECT_EQ(game.shown("spinCountdown"), !buy.bought);
        // A bought spin ends the wait, so the button that brought up the offer now turns the
        // wheel.
        game.click("spinButton");
        EXPECT_EQ(game.spin->isTurning(), buy.bought);
    }
}

TEST(LuckySpin, ShortOfCoinsTheOfferLeadsToTheShopsCoinPage) {
    SpinGame game(secondsBefore(60), 4000);
    game.click("spinButton");
    game.click("spinBuyYes");
    game.engine.step();
    game.click("spinBuyCoin");
    game.engine.runFor(1.0);
    EXPECT_FALSE(game.shown("LayerSpinRoot"));
    LayerShopControll* shop = LayerShopControll::layerShopControll(game.engine);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->showsCoinPage());
    // Being sent to the shop costs nothing.
    EXPECT_EQ(game.engine.prefs().getInt("totalcoin"), 4000);
}

class RefusingPrefs : public MemoryPrefs {
public:
    // Only writing a batch fails. Single values are still stored, which SpinGame needs to set the
    // coins and the time.
    bool setValues(const Batch&) override { return false; }
};

TEST(LuckySpin, ASpinTheStoreCannotPayForIsNotGiven) {
    // 8000 coins cover the price, so only the failed write can stop the purchase. Coins, stored
    // time and countdown must all stay as they were: no payment without a spin and no spin without
    // a payment.
    SpinGame game(secondsBefore(60), 8000, 1, std::make_unique<RefusingPrefs>());
    game.click("spinButton");
    game.click("spinBuyYes");
    game.engine.step();
    EXPECT_EQ(game.engine.prefs().getInt("totalcoin"), 8000);
    EXPECT_EQ(game.engine.prefs().getString("time"), secondsBefore(60));
    EXPECT_TRUE(game.shown("spinCountdown"));
}

} // namespace
} // namespace orchard::testing
