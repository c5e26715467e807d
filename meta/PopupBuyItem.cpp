/*
 * Runs the purchase popup: start looks up the chosen item and its price, update redraws total and
 * count from countItem, and BuyItem checks the coins before pay writes them. A payment then
 * follows two timed paths: the effect is hidden after 1.5 seconds by the popup's own routine,
 * while the credited event comes after 2 seconds from the game's scheduler and does not need the
 * popup. Closing, going to the coins and buying all check the leaving flag, so none of them acts
 * again once the popup is on its way out.
 */
#include "meta/PopupBuyItem.h"

#include "engine/GameEvents.h"
#include "meta/Data.h"
#include "meta/LayerShopControll.h"
#include "platform/Button.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

constexpr double effectSeconds = 1.5;
constexpr double creditSeconds = 2.0;

void show(const Weak<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) {
        target->setActive(shown);
    }
}

void punch(const Weak<GameObject>& object, Vec3 by, float seconds) {
    if (GameObject* target = object.get()) {
        target->engine().tweens().punchScale(*target, by, seconds);
    }
}

} // namespace

// Runs on the game's scheduler rather than the popup's, so that a popup closed within the two
// seconds still lets the counts on screen catch up with what was bought.
Routine PopupBuyItem::creditLater(Engine& engine, Weak<PopupBuyItem> popup, std::string item, int quantity) {
    // The coroutine keeps its own copies of item and quantity, so a change of countItem during the
    // wait does not alter what is announced.
    co_await wait(creditSeconds);
    if (PopupBuyItem* shown = popup.get()) {
        shown->readyAgain();
    }
    GameEvent credited;
    credited.type = GameEventType::purchaseCredited;
    credited.kind = std::move(item);
    credited.quantity = quantity;
    GameEvents::of(engine).emit(credited);
}

void PopupBuyItem::start() {
    wireButtons();
    show(LayerAskBuyCoin, false);
    show(buyItemComplete, false);
    itemName = engine().prefs().getString("item");
    const int index = shopItemIndex(itemName);
    // An unknown name leaves giatien at defaultUnitPrice, so a total still shows although BuyItem
    // will refuse the sale.
    if (index >= 0) {
        giatien = shopItems[static_cast<size_t>(index)].price;
    }
    if (GameObject* image = imageItem.get()) {
        // Remembered before any punch can change it; readyAgain puts this scale back.
        imageScale = image->transform.localScale;
        auto* picture = image->getComponent<SpriteRenderer>();
        // The entry "gio" has index 2 and takes lstSpriteItem[2]; when the list is too short the
        // object keeps the picture it has.
        if (picture && index >= 0 && static_cast<size_t>(index) < lstSpriteItem.size()) {
            picture->sprite = lstSpriteItem[static_cast<size_t>(index)];
        }
    }
}

void PopupBuyItem::wireButtons() {
    // The buttons hold only a weak handle, so a tap that arrives after the popup is destroyed does
    // nothing.
    const Weak<PopupBuyItem> self = weakOf(*this);
    auto call = [self](void (PopupBuyItem::*action)()) {
        return [self, action] {
            if (PopupBuyItem* popup = self.get()) {
                (popup->*action)();
            }
        };
    };
    Button::wire(btnTang, call(&PopupBuyItem::plusOne));
    Button::wire(btnGiam, call(&PopupBuyItem::minusOne));
    Button::wire(buyItem, call(&PopupBuyItem::BuyItem));
    Button::wire(closeLayer, call(&PopupBuyItem::closePopup));
    Button::wire(ButtonAskCoin, call(&PopupBuyItem::goToCoins));
    // A tap on the short-of-coins notice puts it away, back to the quantity.
    Button::wire(LayerAskBuyCoin, [notice = LayerAskBuyCoin] { show(notice, false); });
}

void PopupBuyItem::update() {
    // Three of "gio" at 2000 each show as "6000" here and "+3" below.
    if (TextMesh* total = txtThanhTien.get()) {
        total->text = std::to_string(countItem * giatien);
    }
    if (TextMesh* count = txtCountItem.get()) {
        count->text = "+" + std::to_string(countItem);
    }
}

void PopupBuyItem::plusOne() {
    if (countItem < largestQuantity) {
        ++countItem;
    }
}

void PopupBuyItem::minusOne() {
    if (countItem > 1) {
        --countItem;
    }
}

// The player needs strictly more coins than the price.
void PopupBuyItem::BuyItem() {
    if (leaving) {
        return;
    }
    totalCoin = Data::GetCount(engine().prefs(), engine().log(), Data::keyCoin);
    tongtien = countItem * giatien;
    // With 10000 coins, five of "gio" at 2000 bring up the notice; with 10001 the purchase goes on
    // and leaves 1 coin.
    if (tongtien >= totalCoin) {
        show(LayerAskBuyCoin, true);
        return;
    }
    // Checked before pay, since countKey would build a key for any name and coins would go for an
    // item the shop does not list.
    if (shopItemIndex(itemName) < 0) {
        engine().log().write("Nothing is sold as \"" + itemName + "\"; no coins taken");
        return;
    }
    pay();
}

// Coins and count in one write: a failed write has spent and credited nothing, and shows nothing.
void PopupBuyItem::pay() {
    const int quantity = countItem;
    const int coinsAfter = totalCoin - tongtien;
    PrefsStore& prefs = engine().prefs();
    const std::string key = countKey(itemName);
    // Owning 4 of "gio" and 10000 coins, a player who buys 3 gets 4000 coins and a count of 7 from
    // this single write.
    if (!prefs.setInts({{Data::keyCoin, coinsAfter},
                        {key, saturatingAdd(Data::GetCount(prefs, engine().log(), key), quantity)}})) {
        return;
    }
    showBurst();
    engine().scheduler().start(creditLater(engine(), weakOf(*this), itemName, quantity));
    GameEvent bought;
    bought.type = GameEventType::purchase;
    bought.kind = itemName;
    bought.amount = tongtien;
    bought.quantity = quantity;
    bought.coinsAfter = coinsAfter;
    GameEvents::of(engine()).emit(bought);
}

void PopupBuyItem::showBurst() {
    show(buyItemComplete, true);
    show(effectBuyComplete, true);
    startRoutine(hideEffectLater());
    if (GameObject* image = imageItem.get()) {
        engine().tweens().punchScale(*image, {1.f, 1.f, 0.f}, 2.f).ease(Ease::easeInBack);
    }
}

Routine PopupBuyItem::hideEffectLater() {
    co_await wait(effectSeconds);
    show(effectBuyComplete, false);
}

void PopupBuyItem::readyAgain() {
    if (GameObject* image = imageItem.get()) {
        // The punch is cancelled before the scale is restored, or a punch still running could
        // overwrite it.
        engine().tweens().cancel(*image);
        image->transform.localScale = imageScale;
    }
    show(buyItemComplete, false);
    countItem = 1;
}

void PopupBuyItem::closePopup() {
    if (leaving) {
        return;
    }
    // Set before the delayed destroy, because the buttons still react while the closing animation
    // plays.
    leaving = true;
    punch(closeLayer, {0.5f, 0.5f, 0.f}, 1.f);
    if (auto* animator = gameObject().getComponent<Animator>()) {
        animator->play("LayerPopupBuyItemHide");
    }
    scene().destroy(gameObject(), closeSeconds);
}

void PopupBuyItem::goToCoins() {
    if (leaving) {
        return;
    }
    leaving = true;
    punch(ButtonAskCoin, {0.5f, 0.5f, 0.f}, 0.6f);
    // The shop is asked at once, while the popup is still its child; the popup itself goes
    // toCoinsSeconds later.
    if (auto* shop = gameObject().getComponentInParent<LayerShopControll>()) {
        shop->btnCoinClick();
    }
    scene().destroy(gameObject(), toCoinsSeconds);
}

} // namespace orchard
