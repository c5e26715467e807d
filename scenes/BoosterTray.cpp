#include "scenes/BoosterTray.h"

#include "engine/GameManager.h"
#include "extras/GP_TrayItem.h"
#include "extras/GP_TrayItemAnimations.h"
#include "extras/GP_TrayItemButton.h"
#include "meta/LayerShopControll.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"
#include "scenes/ShopTemplates.h"

#include <array>
#include <string>

namespace orchard {

namespace {

// The bar's art is four sockets in a row, a quarter of its width apart.
constexpr float barWidth = 4.6f;
constexpr float barHeight = barWidth / 4.f;
constexpr float socketPitch = barWidth / 4.f;
constexpr float buttonSize = 0.9f;
// From the board's upper edge up to the middle of the bar, and right of the board's middle:
// between the star gauge on the left and the level's menu button in the right corner.
constexpr float trayAboveBoard = 0.95f;
constexpr float trayRightOfCentre = 0.55f;
constexpr int trayLayer = 20;
constexpr float trayShowTime = 0.25f;
// The hammer starts raised and lands a little before the piece goes.
constexpr float hammerRaised = -50.f;
constexpr float hammerSwing = 0.8f;

constexpr std::array<const char*, 4> iconArt = {"art/ui/booster/potion", "art/ui/booster/spray",
                                                "art/ui/booster/hand", "art/ui/booster/hammer"};

SpriteRenderer& addArt(GameObject& object, const char* sprite, float width, float height, int order) {
    auto& art = object.addComponent<SpriteRenderer>();
    art.sprite = sprite;
    art.width = width;
    art.height = height;
    art.sortingOrder = order;
    return art;
}

// The children keep the order the button's look relies on: the count badge, then the armed glow.
GameObject& buildButton(Scene& scene, GameObject& bar, GP_TrayItem& tray, const GP_TrayItem::Item& item) {
    const auto place = static_cast<float>(item.booster);
    GameObject& button = scene.createObject(item.name, &bar);
    button.transform.localPosition = {(place - 1.5f) * socketPitch, 0.f, -0.1f};
    auto& control = button.addComponent<GP_TrayItemButton>();
    control.tray = Component::weakOf(tray);
    control.booster = item.booster;
    control.normalSprite = "art/ui/booster/button";
    control.lockedSprite = "art/ui/booster/locked";
    control.face =
        Component::weakOf(addArt(button, "art/ui/booster/button", buttonSize, buttonSize, trayLayer + 2));
    auto& hitArea = button.addComponent<BoxCollider2D>();
    hitArea.width = buttonSize;
    hitArea.height = buttonSize;

    GameObject& badge = scene.createObject("badge", &button);
    badge.transform.localPosition = {0.32f, 0.32f, -0.2f};
    addArt(badge, "art/ui/booster/badge", 0.42f, 0.42f, trayLayer + 4);
    GameObject& count = scene.createObject("count", &badge);
    auto& text = count.addComponent<TextMesh>();
    text.fontSize = 0.26f;
    text.color = {1.f, 1.f, 1.f, 1.f};
    text.sortingOrder = trayLayer + 5;
    control.countText = Component::weakOf(text);

    GameObject& glow = scene.createObject("armed", &button);
    glow.transform.localPosition = {0.f, 0.f, 0.1f};
    addArt(glow, "art/ui/booster/armed", 1.25f * buttonSize, 1.25f * buttonSize, trayLayer + 1);
    glow.setActive(false);
    control.openMarker = glow.handle();

    GameObject& icon = scene.createObject("icon", &button);
    icon.transform.localPosition = {0.f, 0.f, -0.1f};
    addArt(icon, iconArt[static_cast<size_t>(item.booster)], 0.65f * buttonSize, 0.65f * buttonSize,
           trayLayer + 3);
    control.icon = icon.handle();
    return button;
}

// The tray folds away to nothing and opens again where it was.
void addShowAndHide(GameObject& bar, GP_TrayItem& tray) {
    auto& animator = bar.addComponent<Animator>();
    animator.clips["TrayItemHide"] = [](GameObject& shown) {
        shown.engine().tweens().scale(shown, {0.f, 0.f, 1.f}, trayShowTime);
    };
    animator.clips["TrayItemShow"] = [](GameObject& shown) {
        shown.engine().tweens().scale(shown, {1.f, 1.f, 1.f}, trayShowTime);
    };
    tray.anim = Component::weakOf(animator);
}

Vec3 trayCentre(const GameObject& board) {
    const Vec3 centre = board.transform.position();
    const auto* manager = board.getComponent<GameManager>();
    const float height = manager ? manager->size * static_cast<float>(manager->boardHeight) : 9.f;
    return {centre.x + trayRightOfCentre, centre.y + height / 2.f + trayAboveBoard, 0.f};
}

// The art's head lands on the piece, swung down about the end of its handle.
void buildHammer(GameObject& root) {
    GameObject& swing = root.createChild("swing");
    swing.transform.localPosition = {0.71f, -0.28f, 0.f};
    GameObject& art = swing.createChild("hammerStrike");
    art.transform.localPosition = {-0.34f, 0.46f, 0.f};
    addArt(art, "art/ui/booster/hammerStrike", 1.2f, 1.2f, trayLayer + 10);
    root.addComponent<Animator>().clips["BuaPlay"] = [swing = swing.handle()](GameObject& hammer) {
        if (GameObject* arm = swing.get()) {
            arm->transform.setRotation(hammerRaised);
            hammer.engine().tweens().rotate(*arm, 0.f, hammerSwing);
        }
    };
}

void buildHand(GameObject& root) {
    GameObject& art = root.createChild("handMove");
    art.transform.localPosition = {0.3f, -0.45f, 0.f};
    addArt(art, "art/ui/booster/handMove", 1.1f, 1.1f, trayLayer + 10);
    root.addComponent<Animator>().clips["bantayAnim"] = [](GameObject& hand) {
        hand.engine().tweens().punchScale(hand, {-0.15f, -0.15f, 0.f}, 0.4f, 2);
    };
}

// The shop opens on its item page over the level; the board takes presses again once it closes.
void openShopFor(GP_TrayItem& tray) {
    LayerShopControll* shop = openShop(tray.scene(), ShopPage::items);
    if (!shop) {
        tray.showShop = false;
        return;
    }
    shop->onClosed = [asking = Component::weakOf(tray)] {
        if (GP_TrayItem* owner = asking.get()) {
            owner->showShop = false;
        }
    };
}

} // namespace

void registerBoosterTemplates(Templates& templates) {
    templates.add("Prefabs/TrayItem/bua", buildHammer);
    templates.add("Prefabs/TrayItem/bantay", buildHand);
}

GameObject& buildBoosterTray(Scene& scene, GameObject& board) {
    GameObject& root = scene.createObject("TrayItem");
    auto& tray = root.addComponent<GP_TrayItem>();
    tray.GameManagerPanel = board.handle();
    tray.openShop = openShopFor;

    GameObject& bar = scene.createObject("TrayBar", &root);
    bar.transform.localPosition = trayCentre(board);
    addArt(bar, "art/ui/booster/tray", barWidth, barHeight, trayLayer);
    addShowAndHide(bar, tray);

    auto& animations = root.addComponent<GP_TrayItemAnimations>();
    animations.tray = Component::weakOf(tray);
    for (const GP_TrayItem::Item& item : GP_TrayItem::items) {
        GameObject& button = buildButton(scene, bar, tray, item);
        if (item.booster == GP_TrayItem::Booster::bantay) {
            animations.handButton = button.handle();
        }
    }
    return root;
}

} // namespace orchard
