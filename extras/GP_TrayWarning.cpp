/*
 * Pulses the marked renderers and the tray's baskets while the tray reports it is low, then puts
 * the colours back once. start saves the colours that every later tint is worked out from, so
 * tints never build up from frame to frame.
 */
#include "extras/GP_TrayWarning.h"

#include "extras/GP_TrayBasket.h"
#include "platform/Engine.h"

#include <cmath>
#include <numbers>

namespace orchard {

namespace {

// Red and alpha stay as they are; a redness of 0.8 leaves a fifth of the green and blue, and 0
// gives back the own colour.
Color towardsRed(Color own, float redness) {
    return {own.r, own.g * (1.f - redness), own.b * (1.f - redness), own.a};
}

} // namespace

void GP_TrayWarning::start() {
    if (auto* tray = gameObject().getComponent<GP_TrayBasket>()) {
        basketTray = weakOf(*tray);
    }
    // A missing renderer still gets an entry, which keeps both lists on the same index.
    for (const Weak<Renderer>& shown : marked) {
        ownColours.push_back(shown ? shown->color : Color{});
    }
}

void GP_TrayWarning::update() {
    const GP_TrayBasket* tray = trayBasket();
    if (tray && tray->lowOnBaskets()) {
        const double turn = 2.0 * std::numbers::pi * pulsesPerSecond * engine().time();
        // The sine's -1 to 1 becomes 0 to 1, so redness swings between 0 and depth.
        tint(depth * static_cast<float>(0.5 + 0.5 * std::sin(turn)));
        tinted = true;
    } else if (tinted) {
        tint(0.f);
        tinted = false;
    }
}

void GP_TrayWarning::tint(float redness) {
    for (size_t i = 0; i < marked.size() && i < ownColours.size(); ++i) {
        if (Renderer* shown = marked[i].get()) {
            shown->color = towardsRed(ownColours[i], redness);
        }
    }
    if (const GP_TrayBasket* tray = trayBasket()) {
        tintBaskets(*tray, redness);
    }
}

// Looked for once: the tray stands on the same object for as long as the warning does.
const GP_TrayBasket* GP_TrayWarning::trayBasket() const {
    const GP_TrayBasket* tray = basketTray.get();
    return tray && !tray->isDestroyed() ? tray : nullptr;
}

void GP_TrayWarning::tintBaskets(const GP_TrayBasket& tray, float redness) {
    for (const Weak<GameObject>& standing : tray.lstBasketMove) {
        if (auto* art = standing ? standing->getComponent<SpriteRenderer>() : nullptr) {
            art->color = towardsRed(Color{}, redness);
        }
    }
}

} // namespace orchard
