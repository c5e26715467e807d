/*
 * Builds the shop layer and its purchase popup in code, as templates that can be instantiated by
 * path. Registering stores the two builders, and openShop() then instantiates the layer and tells
 * its controller which page to open on. Each builder draws its panel, adds the controller
 * component and fills that controller's fields with handles to the buttons, pages and labels it
 * creates. Positions are given in pixels of the artwork and converted by the ArtSize of the panel
 * they belong to. The popup is registered here but not opened here.
 */
#include "scenes/ShopTemplates.h"

#include "meta/ButtonBuyItemClick.h"
#include "meta/LayerShopControll.h"
#include "meta/PopupBuyItem.h"
#include "platform/Engine.h"
#include "scenes/PixelArt.h"

#include <string>

namespace orchard {

using namespace pixelArt;

namespace {

// Over the level, its result layers and notices.
constexpr int shopLayer = 70;
// The three bases stand 10 apart, and parts are drawn at most 3 above their own base, so no part
// of the shop rises over the popup, nor the popup's own parts over the notice.
constexpr int popupLayer = 80;
constexpr int noticeLayer = 90;
constexpr float shopDepth = -70.f;
// Shared by the shrinking tween and by the controllers' hideSeconds and closeSeconds, so the time
// they are given matches the animation's length.
constexpr float hideSeconds = 0.45f;

// Sizes in artwork pixels. Changing one moves whatever is placed through its at().
constexpr ArtSize frameArt{600.f, 800.f};
constexpr ArtSize cardArt{460.f, 130.f};
constexpr ArtSize popupArt{500.f, 440.f};
constexpr ArtSize noticeArt{500.f, 300.f};
constexpr ArtSize tabArt{240.f, 90.f};

// Shrinks away, for the hide states of the layer and the popup.
Animator::Clip shrinkAway() {
    // The clip captures nothing and works on the object it is handed, so one function serves both
    // panels. easeInBack swells the panel slightly before it shrinks to nothing.
    return [](GameObject& shown) {
        shown.engine().tweens().scale(shown, {0.f, 0.f, 1.f}, hideSeconds).ease(Ease::easeInBack);
    };
}

// Holds plain pointers to string literals, so an entry owns nothing. The name becomes the card's
// object name, and the price is display text, which is why "spin" can stand there.
struct Entry {
    const char* name;
    const char* picture;
    const char* title;
    const char* detail;
    const char* price;
};

// Item cards come at four fifths of their drawn size, so five fit the list.
constexpr float cardScale = 0.8f;
// A card is 130 * 0.8 = 104 pixels high, so this pitch leaves 6 between cards. Five cards from 214
// start the last at 654 and end it at 758, inside the 800 pixel frame.
constexpr float cardPitchPixels = 110.f;

// topPixels is the card's upper edge, but the button is placed by its centre, so half the scaled
// height is added: a top of 214 gives a centre at 266.
GameObject& addCard(GameObject& page, const Entry& entry, const char* tag, float topPixels) {
    const float cardHeight = cardArt.height * cardScale;
    GameObject& card =
        addButton(page, entry.name, "art/ui/shop/itemCard", frameArt.at(300.f, topPixels + cardHeight / 2.f),
                  cardArt.width, cardArt.height, shopLayer + 2);
    card.tag = tag;
    // The parts below are laid out in the card's full 460 by 130 pixels and shrink along with it,
    // so their numbers must not be scaled again.
    card.transform.localScale = {cardScale, cardScale, 1.f};
    card.addComponent<ButtonBuyItemClick>();
    addPicture(card, "picture", entry.picture, cardArt.at(65.f, 65.f), 88.f, 88.f, shopLayer + 3);
    addLabel(card, "title", entry.title, cardArt.at(224.f, 50.f), 32.f, darkText, shopLayer + 3);
    addLabel(card, "detail", entry.detail, cardArt.at(224.f, 88.f), 21.f, darkText, shopLayer + 3);
    // Right of the coin drawn at the pill's left end.
    addLabel(card, "price", entry.price, cardArt.at(408.f, 66.f), 24.f, lightText, shopLayer + 3);
    return card;
}

void buildItemPage(GameObject& page) {
    const Entry items[] = {
        {"bua", "art/ui/booster/hammer", "Hammer", "Breaks a piece", "10000"},
        {"bantay", "art/ui/booster/hand", "Hand", "Swaps two pieces", "10000"},
        {"binhthuoc", "art/ui/booster/potion", "Potion", "Makes a five piece", "10000"},
        {"binhxit", "art/ui/booster/spray", "Spray", "Defuses a bomb", "10000"},
        {"gio", "art/ui/basket", "Basket", "Catches fruit", "2000"},
    };
    float top = 214.f;
    for (const Entry& item : items) {
        addCard(page, item, "buyItem", top);
        top += cardPitchPixels;
    }
}

// No purchase is behind the coin packs: they show what the daily lucky spin pays out.
void buildCoinPage(GameObject& page) {
    addLabel(page, "coinSource", "Coins come from", frameArt.at(300.f, 250.f), 34.f, darkText, shopLayer + 2);
    addLabel(page, "coinSourceSpin", "the daily lucky spin", frameArt.at(300.f, 292.f), 34.f, darkText,
             shopLayer + 2);
    const Entry packs[] = {
        {"coinsSmall", "art/ui/shop/coinsSmall", "500 coins", "Lucky spin prize", "spin"},
        {"coinsMedium", "art/ui/shop/coinsMedium", "2000 coins", "Lucky spin prize", "spin"},
        {"coinsLarge", "art/ui/shop/coinsLarge", "3000 coins", "Lucky spin prize", "spin"},
    };
    // Three packs at a pitch of 110 + 20 = 130 start at 344, 474 and 604, below the two lines of
    // text, and the last ends at 708.
    float top = 344.f;
    for (const Entry& pack : packs) {
        addCard(page, pack, "buyGold", top);
        top += cardPitchPixels + 20.f;
    }
}

GameObject& addTab(GameObject& layer, const std::string& name, const std::string& sprite, float x,
                   const std::string& caption) {
    // The caption is centred at 160 of the tab's 240 pixels, right of the middle.
    GameObject& tab =
        addButton(layer, name, sprite, frameArt.at(x, 156.f), tabArt.width, tabArt.height, shopLayer + 1);
    addLabel(tab, "label", caption, tabArt.at(160.f, 46.f), 34.f, lightText, shopLayer + 2);
    return tab;
}

void buildShopLayer(GameObject& root) {
    auto& frame = root.addComponent<SpriteRenderer>();
    frame.sprite = "art/ui/shop/frame";
    frame.width = units(frameArt.width);
    frame.height = units(frameArt.height);
    frame.sortingOrder = shopLayer;
    // The whole screen: while the shop is open the level under it takes no press.
    addPressArea(root, 1600.f, 1600.f);
    root.addComponent<Animator>().clips["LayerShopHide"] = shrinkAway();
    // Added before the tabs because its itemLayerOn and coinLayerOff fields supply their first
    // pictures: Items lit, Coins unlit.
    auto& shop = root.addComponent<LayerShopControll>();
    shop.hideSeconds = hideSeconds;
    addLabel(root, "title", "Shop", frameArt.at(300.f, 52.f), 48.f, lightText, shopLayer + 1);
    shop.btnItem = addTab(root, "shopTabItems", shop.itemLayerOn, 165.f, "Items").handle();
    shop.btnCoin = addTab(root, "shopTabCoins", shop.coinLayerOff, 435.f, "Coins").handle();
    shop.btnCloseLayer =
        addButton(root, "shopClose", "art/ui/shop/close", frameArt.at(556.f, 74.f), 80.f, 80.f, shopLayer + 1)
            .handle();
    // Both pages are built whichever one is wanted, and neither is hidden here. The controller
    // gets a handle to each.
    GameObject& items = root.createChild("LayerItem");
    buildItemPage(items);
    shop.LayerItem = items.handle();
    GameObject& coins = root.createChild("LayerCoin");
    buildCoinPage(coins);
    shop.LayerCoin = coins.handle();
}

// Shown when the coins do not suffice: a tap puts it away, its button leads to the coin page.
GameObject& buildNotEnough(GameObject& popup, PopupBuyItem& buy) {
    // A child of the popup, so it moves, shrinks and goes away with it. It sits one unit in front
    // and has its own press area.
    GameObject& notice = addPicture(popup, "popupNotEnough", "art/ui/shop/notEnough", {0.f, 0.f, -1.f},
                                    noticeArt.width, noticeArt.height, noticeLayer);
    addPressArea(notice, noticeArt.width, noticeArt.height);
    addLabel(notice, "message", "Not enough coins", noticeArt.at(325.f, 96.f), 30.f, darkText,
             noticeLayer + 1);
    addLabel(notice, "hint", "Spin the lucky wheel", noticeArt.at(325.f, 146.f), 24.f, darkText,
             noticeLayer + 1);
    GameObject& toCoins = addButton(notice, "popupToCoins", "art/ui/shop/tabCoinsOn",
                                    noticeArt.at(325.f, 222.f), 192.f, 72.f, noticeLayer + 1);
    addLabel(toCoins, "label", "Coins", tabArt.at(160.f, 46.f), 34.f, lightText, noticeLayer + 2);
    // The button belongs to the notice but its handle goes to the popup's controller, which is why
    // the controller is passed in.
    buy.ButtonAskCoin = toCoins.handle();
    return notice;
}

void buildPopup(GameObject& root) {
    auto& panel = root.addComponent<SpriteRenderer>();
    panel.sprite = "art/ui/shop/popup";
    panel.width = units(popupArt.width);
    panel.height = units(popupArt.height);
    panel.sortingOrder = popupLayer;
    // Covers just the 500 by 440 panel, unlike the shop layer's area, which spans the screen.
    addPressArea(root, popupArt.width, popupArt.height);
    root.addComponent<Animator>().clips["LayerPopupBuyItemHide"] = shrinkAway();
    auto& buy = root.addComponent<PopupBuyItem>();
    buy.closeSeconds = hideSeconds;
    // The order differs from the cards on the item page: the hammer is the first card but the last
    // picture here. A card's position is therefore no index into this list.
    buy.lstSpriteItem = {"art/ui/booster/potion", "art/ui/booster/spray", "art/ui/basket",
                         "art/ui/booster/hand", "art/ui/booster/hammer"};
    addLabel(root, "title", "Buy", popupArt.at(250.f, 46.f), 40.f, lightText, popupLayer + 1);
    GameObject& image = addPicture(root, "popupPicture", "art/ui/shop/coin", popupArt.at(250.f, 164.f), 110.f,
                                   110.f, popupLayer + 2);
    buy.imageItem = image.handle();
    buy.buyItemComplete = addPicture(root, "popupPurchased", "art/ui/shop/purchased",
                                     popupArt.at(300.f, 204.f), 70.f, 70.f, popupLayer + 3)
                              .handle();
    // A glow behind the picture while the purchase goes through.
    GameObject& burst = addPicture(root, "popupBurst", "art/ui/halo", popupArt.at(250.f, 164.f), 190.f, 190.f,
                                   popupLayer + 1);
    burst.addComponent<ParticleEffect>().duration = 1.5f;
    // Starts inactive, so no glow shows until the object is activated through effectBuyComplete.
    burst.setActive(false);
    buy.effectBuyComplete = burst.handle();
    // Text fields hold a weak reference to the label component itself, while the button and
    // picture fields hold handles to whole objects.
    buy.txtCountItem = Component::weakOf(
        addLabel(root, "popupQuantity", "+1", popupArt.at(250.f, 282.f), 44.f, lightText, popupLayer + 2));
    buy.btnGiam = addButton(root, "popupMinus", "art/ui/shop/minus", popupArt.at(118.f, 282.f), 80.f, 80.f,
                            popupLayer + 1)
                      .handle();
    buy.btnTang = addButton(root, "popupPlus", "art/ui/shop/plus", popupArt.at(382.f, 282.f), 80.f, 80.f,
                            popupLayer + 1)
                      .handle();
    GameObject& buyButton = addButton(root, "popupBuy", "art/ui/shop/buy", popupArt.at(250.f, 374.f), 240.f,
                                      90.f, popupLayer + 1);
    buy.buyItem = buyButton.handle();
    // The label starts empty and is placed in the button's own 240 by 90 pixels, not the popup's.
    buy.txtThanhTien = Component::weakOf(addLabel(
        buyButton, "price", "", ArtSize{240.f, 90.f}.at(120.f, 42.f), 40.f, lightText, popupLayer + 2));
    buy.closeLayer = addButton(root, "popupClose", "art/ui/shop/close", popupArt.at(462.f, 58.f), 70.f, 70.f,
                               popupLayer + 1)
                         .handle();
    buy.LayerAskBuyCoin = buildNotEnough(root, buy).handle();
}

} // namespace

void registerShopTemplates(Templates& templates) {
    // Adding a template stores its builder, which runs when the path is instantiated. The path
    // must match the one openShop() uses.
    templates.add("Prefabs/Shop/LayerShop", buildShopLayer);
    templates.add("Prefabs/Shop/PopupBuyItem", buildPopup);
}

LayerShopControll* openShop(Scene& scene, ShopPage page) {
    GameObject* layer = scene.instantiate("Prefabs/Shop/LayerShop");
    if (!layer) {
        return nullptr;
    }
    layer->name = "LayerShop";
    layer->transform.localPosition = {0.f, 0.f, shopDepth};
    // buildShopLayer adds this component, so a layer made from that template has it.
    auto* shop = layer->getComponent<LayerShopControll>();
    // Set after the builder has run, so the tabs are built with Items lit even when the coin page
    // is asked for.
    shop->openOnCoinPage = page == ShopPage::coins;
    return shop;
}

} // namespace orchard
