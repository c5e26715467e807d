/*
 * Plays the shop through a running game: a test opens it with a purse of coins, clicks objects by
 * name and lets engine time pass. Results are read from three places, the stored values, the
 * objects on screen and the events heard, and these have to agree. Buying has two stages, payment
 * and count at the Buy click and a credit event two seconds later, so several tests check once
 * before time runs and once after. The last test builds a separate page switcher by hand instead
 * of opening the shop layer.
 */
#include "ShopFixture.h"

#include "meta/ControllerBuyShop.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace orchard::testing {
namespace {

// One row of the purchase table. The plus clicks come before the minus clicks, and the count
// starts from nothing, so `countAfter` is also the quantity bought. A row with `bought` false
// keeps its coins and a count of 0.
struct PurchaseCase {
    const char* name;
    int coins;
    const char* item;
    int plusClicks;
    int minusClicks;
    // The total the popup shows before Buy.
    int shownPrice;
    bool bought;
    int coinsAfter;
    int countAfter;
};

// The player needs strictly more coins than the price; the quantity stays within 1 to 99.
const PurchaseCase purchaseCases[] = {
    {"exactly the price buys nothing", 10000, "bua", 0, 0, 10000, false, 10000, 0},
    {"one coin more buys one", 10001, "bua", 0, 0, 10000, true, 1, 1},
    {"five baskets cost 10000", 10001, "gio", 4, 0, 10000, true, 1, 5},
    {"plus stops at 99", 990001, "bantay", 120, 0, 990000, true, 1, 99},
    {"99 at exactly their price buys nothing", 990000, "binhxit", 98, 0, 990000, false, 990000, 0},
    {"minus stops at 1", 20001, "binhthuoc", 0, 3, 10000, true, 10001, 1},
};

class ShopPurchase : public ::testing::TestWithParam<PurchaseCase> {};

// Takes a row from opening the shop to the events. For five baskets, 10001 coins and four pluses
// raise the quantity from 1 to 5, the popup shows 10000, and Buy leaves 1 coin and a count of 5.
TEST_P(ShopPurchase, PaysAndCreditsOnlyWithMoreCoinsThanThePrice) {
    const PurchaseCase& c = GetParam();
    ShopGame game(c.coins);
    game.open();
    PopupBuyItem* popup = game.choose(c.item);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(game.engine.prefs().getString("item"), c.item);
    // The order matters at the limits: 120 pluses from 1 stop at 99, which shows 990000 for
    // "bantay", while three minuses from 1 stay at 1.
    game.clickTimes("popupPlus", c.plusClicks);
    game.clickTimes("popupMinus", c.minusClicks);
    game.engine.step();
    EXPECT_EQ(popup->txtThanhTien->text, std::to_string(c.shownPrice));

    game.click("popupBuy");

    // No time runs between the click and these reads, so the Buy click itself must have written
    // both the coins and the count.
    EXPECT_EQ(game.stored("totalcoin"), c.coinsAfter);
    EXPECT_EQ(game.stored(std::string("total") + c.item), c.countAfter);
    // The two notices exclude each other: a purchase shows one, a refusal the other.
    EXPECT_EQ(game.engine.find("popupNotEnough") != nullptr, !c.bought);
    EXPECT_EQ(game.engine.find("popupPurchased") != nullptr, c.bought);
    const auto purchases = game.heard(GameEventType::purchase);
    // Fatal on a mismatch, because the first element is read below.
    ASSERT_EQ(purchases.size(), c.bought ? 1u : 0u);
    if (c.bought) {
        EXPECT_EQ(purchases[0].kind, c.item);
        EXPECT_EQ(purchases[0].quantity, c.countAfter);
        // The event must carry the sum taken from the purse, not the price of a single item.
        EXPECT_EQ(purchases[0].amount, c.coins - c.coinsAfter);
        EXPECT_EQ(purchases[0].coinsAfter, c.coinsAfter);
    }
}

// Turns each row's text into a test name. GoogleTest accepts only letters, digits and underscores
// there, and names must be unique, so two rows may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Table, ShopPurchase, ::testing::ValuesIn(purchaseCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& letter : name) {
        // The cast is needed because `isalnum` is undefined for negative values, which a plain
        // `char` may hold.
        letter = std::isalnum(static_cast<unsigned char>(letter)) ? letter : '_';
    }
    return name;
});

// Each purchase is paid and counted at Buy; two seconds later the popup is ready again and the
// counts on screen hear about exactly what that purchase bought.
TEST(Shop, TwoQuickPurchasesEachCreditTheirOwnQuantityTwoSecondsLater) {
    // Enough for both purchases: 3 at 10000 and then 4 at 10000 take 70000 and leave 30001.
    ShopGame game(100001);
    game.open();
    PopupBuyItem* popup = game.choose("bua");
    ASSERT_NE(popup, nullptr);
    game.clickTimes("popupPlus", 2);
    game.click("popupBuy");
    const double firstBuy = game.engine.time();
    game.engine.runFor(1.0);
    // One second after the first Buy the quantity still stands at 3, so a single plus makes the
    // second purchase 4 and the stored count 3 + 4 = 7.
    game.click("popupPlus");
    game.click("popupBuy");
    const double secondBuy = game.engine.time();
    EXPECT_EQ(game.stored("totalcoin"), 30001);
    EXPECT_EQ(game.stored("totalbua"), 7);

    // These clicks fall while both credits are pending. The credits of 3 and 4 below show that a
    // quantity is fixed at its Buy and not read again later.
    game.clickTimes("popupPlus", 5);
    game.clickTimes("popupMinus", 2);
    std::vector<std::pair<double, int>> credits;
    GameEvents::of(game.engine).subscribe([&](const GameEvent& event) {
        if (event.type == GameEventType::purchaseCredited) {
            credits.emplace_back(game.engine.time(), event.quantity);
        }
    });
    // The first credit is due one second from here and the second two seconds from here, so three
    // seconds cover both.
    game.engine.runFor(3.0);

    ASSERT_EQ(credits.size(), 2u);
    EXPECT_NEAR(credits[0].first, firstBuy + 2.0, 0.02);
    EXPECT_EQ(credits[0].second, 3);
    EXPECT_NEAR(credits[1].first, secondBuy + 2.0, 0.02);
    EXPECT_EQ(credits[1].second, 4);
    // The credits must not pay or count again, so the stored values are the same as right after
    // the second Buy.
    EXPECT_EQ(game.stored("totalcoin"), 30001);
    EXPECT_EQ(game.stored("totalbua"), 7);
    // Once the last credit is out, the popup is back at a quantity of 1 and its notice is gone.
    EXPECT_EQ(popup->countItem, 1);
    EXPECT_EQ(game.engine.find("popupPurchased"), nullptr);
}

TEST(Shop, AnItemNotSoldKeepsTheDefaultPriceAndTakesNoCoins) {
    ShopGame game(50000);
    LayerShopControll* shop = game.open();
    // There is no "pear" to click, so the test writes the chosen item and opens the popup itself.
    // The 50000 coins exceed the default price, so the refusal cannot come from a lack of coins.
    game.engine.prefs().setString("item", "pear");
    shop->ShowPopupBuy("pear");
    game.engine.step();
    PopupBuyItem* popup = game.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->giatien, 10000);

    game.click("popupBuy");

    EXPECT_EQ(game.stored("totalcoin"), 50000);
    // Asks for the key, not its value: not even a count of 0 may be written.
    EXPECT_FALSE(game.engine.prefs().hasKey("totalpear"));
    EXPECT_TRUE(game.heard(GameEventType::purchase).empty());
    EXPECT_TRUE(game.log.contains("Nothing is sold as \"pear\""));
}

// A store that cannot write both values together writes neither; the popup then shows nothing bought.
class RefusingPrefs : public MemoryPrefs {
public:
    // Fails every batch, whatever it holds; the other methods stay those of `MemoryPrefs`.
    bool setValues(const Batch&) override { return false; }
};

TEST(Shop, APurchaseTheStoreRefusesSpendsAndCreditsNothing) {
    ShopGame game(20001, std::make_unique<RefusingPrefs>());
    game.open();
    game.choose("bua");
    game.click("popupBuy");
    // Runs past the two-second credit, so a credit sent despite the refusal would show up in the
    // events.
    game.engine.runFor(2.5);

    EXPECT_EQ(game.stored("totalcoin"), 20001);
    EXPECT_EQ(game.stored("totalbua"), 0);
    EXPECT_EQ(game.engine.find("popupPurchased"), nullptr);
    EXPECT_TRUE(game.events.empty());
}

TEST(Shop, ACoinPackOnlyPlaysItsPunch) {
    ShopGame game(700);
    game.open(ShopPage::coins);
    GameObject* pack = game.engine.find("coinsSmall");
    ASSERT_NE(pack, nullptr);

    game.click("coinsSmall");
    game.engine.step();

    EXPECT_TRUE(game.engine.tweens().isTweening(*pack));
    EXPECT_EQ(game.popup(), nullptr);
    EXPECT_EQ(game.stored("totalcoin"), 700);
    // Choosing an item for sale leaves this key behind; a coin pack must not.
    EXPECT_FALSE(game.engine.prefs().hasKey("item"));
}

TEST(Shop, TabsSwitchPagesAndTheirLooks) {
    ShopGame game(0);
    LayerShopControll* shop = game.open();
    auto sprite = [&](const char* tab) {
        return game.engine.find(tab)->getComponent<SpriteRenderer>()->sprite;
    };
    EXPECT_NE(game.engine.find("bua"), nullptr);
    EXPECT_EQ(game.engine.find("coinsSmall"), nullptr);

    game.click("shopTabCoins");
    // Gives the page change and the tabs' scaling time to finish before their final looks are
    // compared.
    game.engine.runFor(0.6);

    EXPECT_TRUE(shop->showsCoinPage());
    EXPECT_EQ(game.engine.find("bua"), nullptr);
    EXPECT_NE(game.engine.find("coinsSmall"), nullptr);
    EXPECT_EQ(sprite("shopTabItems"), shop->itemLayerOff);
    EXPECT_EQ(sprite("shopTabCoins"), shop->coinLayerOn);
    // The chosen tab ends at `scaleClick` and the other one at `scaleCurrent`.
    EXPECT_FLOAT_EQ(game.engine.find("shopTabCoins")->transform.localScale.y, shop->scaleClick.y);
    EXPECT_FLOAT_EQ(game.engine.find("shopTabItems")->transform.localScale.y, shop->scaleCurrent.y);
}

// Short of coins, the popup's notice leads to the coin page and the popup goes.
TEST(Shop, ShortOfCoinsTheNoticeLeadsToTheCoinPage) {
    ShopGame game(500);
    LayerShopControll* shop = game.open();
    game.choose("gio");
    game.click("popupBuy");
    ASSERT_NE(game.engine.find("popupNotEnough"), nullptr);

    game.click("popupToCoins");
    game.engine.runFor(0.7);

    EXPECT_TRUE(shop->showsCoinPage());
    EXPECT_EQ(game.popup(), nullptr);
    EXPECT_EQ(game.engine.find("popupBuy"), nullptr);
    EXPECT_EQ(game.stored("totalcoin"), 500);
}

TEST(Shop, AClosedShopLayerIsGoneAfterItsHideAnimationAndItsPurchaseStillCounts) {
    ShopGame game(20001);
    LayerShopControll* shop = game.open();
    int closedCalls = 0;
    shop->onClosed = [&] { ++closedCalls; };
    game.choose("bua");
    game.click("popupBuy");

    // The second click lands on a layer that is already closing and must be ignored, which the
    // single `onClosed` call below confirms.
    game.click("shopClose");
    game.click("shopClose");
    game.engine.step();

    // The layer outlives the click while its hide animation plays, yet `onClosed` has been called
    // by now, not at the end of the animation.
    ASSERT_NE(game.engine.find("LayerShop"), nullptr);
    EXPECT_TRUE(shop->isClosing());
    EXPECT_EQ(game.engine.find("LayerShop")->getComponent<Animator>()->currentState, "LayerShopHide");
    EXPECT_EQ(closedCalls, 1);
    game.engine.runFor(shop->hideSeconds);
    EXPECT_EQ(game.engine.find("LayerShop", true), nullptr);
    EXPECT_EQ(game.engine.find("popupBuy", true), nullptr);
    EXPECT_EQ(LayerShopControll::layerShopControll(game.engine), nullptr);
    // What was bought before closing still reaches the counts on screen.
    game.engine.runFor(2.0);
    ASSERT_EQ(game.heard(GameEventType::purchaseCredited).size(), 1u);
    EXPECT_EQ(game.stored("totalbua"), 1);
}

// The alternative switcher: the coin page starts hidden, and each tab shows its page and swaps
// the tabs' triggers.
TEST(Shop, TheScrollingPageSwitcherShowsOnePageAtATime) {
    ShopGame game(0);
    Scene& scene = game.engine.activeScene();
    GameObject& root = scene.createObject("ShopScroll");
    auto& switcher = root.addComponent<ControllerBuyShop>();
    switcher.ScrollViewCoin = root.createChild("ScrollViewCoin").handle();
    switcher.ScrollViewItem = root.createChild("ScrollViewItem").handle();
    GameObject& coinTab = root.createChild("scrollTabCoins");
    GameObject& itemTab = root.createChild("scrollTabItems");
    switcher.btnCoin = coinTab.handle();
    switcher.btnItem = itemTab.handle();
    auto& coinLook = coinTab.addComponent<Animator>();
    auto& itemLook = itemTab.addComponent<Animator>();
    // The first frame hides the coin page.
    game.engine.step();
    EXPECT_FALSE(switcher.ScrollViewCoin->activeSelf());

    game.click("ShopScroll/scrollTabCoins");
    EXPECT_TRUE(switcher.ScrollViewCoin->activeSelf());
    EXPECT_FALSE(switcher.ScrollViewItem->activeSelf());
    // The tab being left gets "anim1" and the chosen one "anim2"; the second click swaps them.
    EXPECT_EQ(itemLook.lastTrigger, "anim1");
    EXPECT_EQ(coinLook.lastTrigger, "anim2");

    game.click("ShopScroll/scrollTabItems");
    EXPECT_FALSE(switcher.ScrollViewCoin->activeSelf());
    EXPECT_TRUE(switcher.ScrollViewItem->activeSelf());
    EXPECT_EQ(itemLook.lastTrigger, "anim2");
    EXPECT_EQ(coinLook.lastTrigger, "anim1");
}

} // namespace
} // namespace orchard::testing
