/*
 * Builds the lucky spin layer as a template and opens copies of it over a scene. The builder makes
 * a dimmed root that takes presses, a frame inside it, and on the frame the wheel, pointer,
 * buttons, countdown and two popups. LayerSpinControll sits on the wheel and ChooseControll on the
 * pointer; the builder and its helpers store handles to the drawn parts in these two, which is how
 * the logic reaches them. registerSpinTemplates must run before openLuckySpin, which finds the
 * template by its path and adds the way to the shop.
 */
#include "scenes/LuckySpin.h"

#include "meta/ChooseControll.h"
#include "meta/LayerSpinControll.h"
#include "meta/SpinPrizes.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"
#include "platform/Visuals.h"
#include "scenes/PixelArt.h"
#include "scenes/ShopTemplates.h"

#include <cmath>
#include <numbers>
#include <string>

namespace orchard {

using namespace pixelArt;

namespace {

// Over the level and its result layers, under the shop that the coin button opens.
constexpr int spinLayer = 60;
// The buy popup draws at 66 to 68 and the not-enough-coins notice at 70 to 72, so the notice stays
// on top when both are shown. Even 72 is still under the scene fade's 80.
constexpr int popupLayer = 66;
// Smaller z is nearer the main camera, which stands at -100. At -60 the layer and its popups, down
// to -64, stay behind the scene fade at -80.
constexpr float spinDepth = -60.f;
// The prizes sit this far from the wheel's centre, where the pointer reaches.
constexpr float prizeRadiusPixels = 182.f;
// The dimmed cover reaches past the edges of the widest screen the level is framed for.
constexpr float coverPixels = 3200.f;

constexpr ArtSize frameArt{640.f, 900.f};
constexpr ArtSize countdownArt{400.f, 120.f};
constexpr ArtSize popupArt{500.f, 340.f};
constexpr ArtSize noticeArt{500.f, 300.f};
constexpr float wheelX = 320.f;
constexpr float wheelY = 440.f;

// Prize i, i eighths of a turn anticlockwise from the top, faces out from the centre.
void addPrizes(GameObject& wheel) {
    for (size_t i = 0; i < spinPrizes.size(); ++i) {
        const float degrees = spinPrizeDegrees * static_cast<float>(i);
        const float radians = degrees * std::numbers::pi_v<float> / 180.f;
        GameObject& prize = wheel.createChild(spinPrizes[i].name);
        // The angle grows anticlockwise from the top, hence the minus on the sine: at 90 degrees
        // the sine is 1 and the cosine 0, so the prize sits at x = -182 / 80 = -2.275, y = 0, on
        // the left.
        prize.transform.localPosition = {-std::sin(radians) * units(prizeRadiusPixels),
                                         std::cos(radians) * units(prizeRadiusPixels), 0.f};
        // Turning the prize by the same angle keeps its picture on the outer side and the amount
        // towards the centre, since both are placed along the prize's own y axis.
        prize.transform.localRotation = degrees;
        // The box also gives the pointer's circle something to meet, as its centre lies at the
        // same distance from the wheel's centre.
        addPressArea(prize, 70.f, 70.f);
        addPicture(prize, "picture", spinPrizes[i].picture, {0.f, units(8.f), 0.f}, 72.f, 72.f,
                   spinLayer + 3);
        addLabel(prize, "amount", spinPrizes[i].caption, {0.f, units(-44.f), 0.f}, 26.f, lightText,
                 spinLayer + 4);
    }
}

// The pointer's collider sits where the prize at the top rests; its picture over the rim.
GameObject& addPointer(GameObject& layer) {
    GameObject& pointer = layer.createChild("Choose");
    // With the wheel at y = (450 - 440) / 80 = 0.125 and a prize radius of 2.275, this gives (450
    // - 258) / 80 = 2.4, their sum. The pointer follows when the wheel's place or the radius is
    // changed.
    pointer.transform.localPosition = frameArt.at(wheelX, wheelY - prizeRadiusPixels);
    auto& reach = pointer.addComponent<CircleCollider2D>();
    reach.radius = units(12.f);
    reach.setEnabled(false);
    pointer.addComponent<Rigidbody2D>().gravityScale = 0.f;
    addPicture(pointer, "pointerArt", "art/ui/spin/pointer", {0.f, units(94.f), 0.f}, 80.f, 100.f,
               spinLayer + 6);
    return pointer;
}

void addCountdown(GameObject& layer, LayerSpinControll& spin) {
    GameObject& panel = addPicture(layer, "spinCountdown", "art/ui/spin/countdown", frameArt.at(320.f, 800.f),
                                   countdownArt.width, countdownArt.height, spinLayer + 1);
    addLabel(panel, "caption", "Next free spin", countdownArt.at(200.f, 34.f), 26.f, lightText,
             spinLayer + 2);
    // The numbers start blank. The controller gets handles to the texts themselves, so it can
    // change the words without looking the labels up by name.
    spin.txtHours = Component::weakOf(
        addLabel(panel, "hours", "", countdownArt.at(140.f, 82.f), 40.f, lightText, spinLayer + 2));
    spin.txtMinutes = Component::weakOf(
        addLabel(panel, "minutes", "", countdownArt.at(200.f, 82.f), 40.f, lightText, spinLayer + 2));
    spin.txtSecons = Component::weakOf(
        addLabel(panel, "seconds", "", countdownArt.at(256.f, 82.f), 40.f, lightText, spinLayer + 2));
    spin.ShowCountTime = panel.handle();
}

void addBuySpin(GameObject& layer, LayerSpinControll& spin) {
    GameObject& popup = addPicture(layer, "spinBuyPopup", "art/ui/spin/buyPopup", {0.f, 0.f, -2.f},
                                   popupArt.width, popupArt.height, popupLayer);
    // The popup needs a press area of its own, or a press beside its buttons would go through to
    // the spin button underneath.
    addPressArea(popup, popupArt.width, popupArt.height);
    addLabel(popup, "title", "Spin again now?", popupArt.at(250.f, 48.f), 34.f, lightText, popupLayer + 1);
    addLabel(popup, "price", "5000", popupArt.at(270.f, 150.f), 44.f, darkText, popupLayer + 1);
    GameObject& yes = addButton(popup, "spinBuyYes", "art/ui/shop/buy", popupArt.at(250.f, 262.f), 240.f,
                                90.f, popupLayer + 1);
    addLabel(yes, "label", "Buy", ArtSize{240.f, 90.f}.at(120.f, 42.f), 40.f, lightText, popupLayer + 2);
    spin.ButtonYesBuySpin = yes.handle();
    spin.ButtonNoBuySpin = addButton(popup, "spinBuyNo", "art/ui/shop/close", popupArt.at(462.f, 50.f), 70.f,
                                     70.f, popupLayer + 1)
                               .handle();
    spin.PopUpBuySpin = popup.handle();
}

void addBuyCoin(GameObject& layer, LayerSpinControll& spin) {
    GameObject& notice = addPicture(layer, "spinNotEnough", "art/ui/shop/notEnough", {0.f, 0.f, -4.f},
                                    noticeArt.width, noticeArt.height, popupLayer + 4);
    addPressArea(notice, noticeArt.width, noticeArt.height);
    addLabel(notice, "message", "Not enough coins", noticeArt.at(325.f, 96.f), 30.f, darkText,
             popupLayer + 5);
    GameObject& toShop = addButton(notice, "spinBuyCoin", "art/ui/shop/tabCoinsOn",
                                   noticeArt.at(325.f, 222.f), 192.f, 72.f, popupLayer + 5);
    addLabel(toShop, "label", "Shop", ArtSize{240.f, 90.f}.at(160.f, 46.f), 34.f, lightText, popupLayer + 6);
    spin.ButtonBuyCoin = toShop.handle();
    spin.PopUpBuyCoin = notice.handle();
}

void addPrizeShown(GameObject& layer, ChooseControll& choose) {
    const Vec3 centre = frameArt.at(wheelX, wheelY);
    GameObject& glow =
        addPicture(layer, "spinGlow", "art/ui/halo", {centre.x, centre.y, -1.f}, 300.f, 300.f, spinLayer + 7);
    // Glow and prize share the wheel's centre; depth -1.5 against -1 and order 68 against 67 keep
    // the prize in front of its glow.
    choose.EffectItem = glow.handle();
    GameObject& won = addPicture(layer, "spinWon", "art/ui/shop/coin", {centre.x, centre.y, -1.5f}, 150.f,
                                 150.f, spinLayer + 8);
    won.setActive(false);
    choose.ItemSpinComplete = won.handle();
}

void buildSpinLayer(GameObject& root) {
    // The whole screen, dimmed: while the spin is open nothing under it takes a press.
    auto& fade = root.addComponent<SpriteRenderer>();
    fade.sprite = "art/ui/menu/fade";
    fade.width = units(coverPixels);
    fade.height = units(coverPixels);
    fade.sortingOrder = spinLayer - 1;
    addPressArea(root, coverPixels, coverPixels);
    GameObject& layer = root.createChild("LayerSpin");
    auto& frame = layer.addComponent<SpriteRenderer>();
    frame.sprite = "art/ui/spin/frame";
    frame.width = units(frameArt.width);
    frame.height = units(frameArt.height);
    frame.sortingOrder = spinLayer;
    addLabel(layer, "title", "Lucky Spin", frameArt.at(320.f, 58.f), 48.f, lightText, spinLayer + 1);
    GameObject& wheel = addPicture(layer, "spinWheel", "art/ui/spin/wheel", frameArt.at(wheelX, wheelY),
                                   520.f, 520.f, spinLayer + 2);
    addPrizes(wheel);
    // The controller lives on the wheel, two levels below the root, so openLuckySpin has to search
    // the children for it. The prizes are children of the same object and turn with it.
    auto& spin = wheel.addComponent<LayerSpinControll>();
    spin.LayerSpin = layer.handle();
    spin.SpinLoginFB = layer.createChild("spinLoginFB").handle();
    GameObject& pointer = addPointer(layer);
    spin.Choose = pointer.handle();
    addPrizeShown(layer, pointer.addComponent<ChooseControll>());
    GameObject& button = addButton(layer, "spinButton", "art/ui/spin/spinButton", frameArt.at(wheelX, wheelY),
                                   140.f, 140.f, spinLayer + 5);
    addLabel(button, "label", "SPIN", {0.f, 0.f, 0.f}, 36.f, lightText, spinLayer + 6);
    spin.ButtonSpin = button.handle();
    spin.ButtonClose = addButton(layer, "spinClose", "art/ui/shop/close", frameArt.at(590.f, 62.f), 80.f,
                                 80.f, spinLayer + 1)
                           .handle();
    addCountdown(layer, spin);
    addBuySpin(layer, spin);
    addBuyCoin(layer, spin);
}

} // namespace

void registerSpinTemplates(Templates& templates) {
    templates.add("Prefabs/Spin/LayerSpin", buildSpinLayer);
}

LayerSpinControll* openLuckySpin(Scene& scene) {
    GameObject* root = scene.instantiate("Prefabs/Spin/LayerSpin");
    if (!root) {
        return nullptr;
    }
    root->name = "LayerSpinRoot";
    root->transform.localPosition = {0.f, 0.f, spinDepth};
    auto* spin = root->getComponentInChildren<LayerSpinControll>();
    if (spin) {
        // Set on each new copy because the template builder gets only the root object, not the
        // scene. The callback keeps a reference to the scene, so the scene must outlive the layer.
        spin->onBuyCoins = [&scene] { openShop(scene, ShopPage::coins); };
    }
    // Also null when the copy holds no LayerSpinControll, so callers must check the result even
    // with the template registered.
    return spin;
}

} // namespace orchard
