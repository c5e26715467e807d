/*
 * Brings up the baskets' card when it is due and puts it away at a tap. update() asks due() each
 * frame until the card shows; a click on the cover reaches close(), which hides the card and
 * stores the key that keeps due() false from then on.
 */
#include "extras/GP_BasketHint.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "extras/GP_TrayBasket.h"
#include "level/WinningConditions.h"
#include "meta/TutorialScripts.h"
#include "platform/Engine.h"

namespace orchard {

void GP_BasketHint::update() {
    if (!showing && due()) {
        show();
    }
}

// A level in play that asks for fruit and catches it in working baskets, with no lesson over it.
bool GP_BasketHint::due() {
    // Asked first, so that once the card has been closed the scene searches below are skipped.
    if (engine().prefs().getInt(shownKey) != 0) {
        return false;
    }
    const GameManager* manager = BrixUtils::gm(engine());
    const WinningConditions* goal = WinningConditions::of(engine());
    const auto* tray = scene().findComponent<GP_TrayBasket>();
    const auto* lesson = scene().findComponent<TutorialScripts>();
    return manager && manager->gameState == GameState::GameActive && goal && goal->isGetTypesGame && tray &&
           tray->enabled() && !(lesson && lesson->isShowing());
}

void GP_BasketHint::show() {
    GameObject* shown = card.get();
    if (!shown) {
        return;
    }
    // Set only when there is a card, so without one close() never stores the key.
    showing = true;
    shown->setActive(true);
    engine().tweens().punchScale(*shown, {0.1f, 0.1f, 0.f}, 0.4f);
    engine().log().write("The baskets are explained");
}

void GP_BasketHint::close() {
    if (!showing) {
        return;
    }
    showing = false;
    if (GameObject* shown = card.get()) {
        shown->setActive(false);
    }
    // Stored at closing rather than at showing, so a game left with the card open explains the
    // baskets again.
    engine().prefs().setInt(shownKey, 1);
}

void GP_BasketHintCover::onPointerClick() {
    if (auto* hint = gameObject().getComponentInParent<GP_BasketHint>()) {
        hint->close();
    }
}

} // namespace orchard
