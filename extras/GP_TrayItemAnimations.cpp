/*
 * Turns the tray's state and events into pictures. The hand is polled: each update compares
 * bantayClicked with what is on screen and creates or destroys the hand to match. The hammer, and
 * the hand's trips to cells, start from accepted booster events instead. The two paths meet in
 * bantayCurrent, which update owns and BanTayPlay only borrows.
 */
#include "extras/GP_TrayItemAnimations.h"

#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

// The hammer is gone as the piece goes.
constexpr double hammerLifetime = 1.0;
// Serves as both the length of the slide and the wait after it, so the pointing animation starts
// as the hand arrives.
constexpr float handTravel = 0.5f;
// The armed hand waits this far above its button.
constexpr float handAboveButton = 1.f;

} // namespace

void GP_TrayItemAnimations::awake() {
    subscription = GameEvents::of(engine()).subscribe([this](const GameEvent& event) { hear(event); });
}

// The callback given to subscribe captures this, so it has to be withdrawn before the component
// goes.
void GP_TrayItemAnimations::onDestroy() {
    GameEvents::of(engine()).unsubscribe(subscription);
}

void GP_TrayItemAnimations::update() {
    const GP_TrayItem* owner = tray.get();
    const bool handArmed = owner && owner->bantayClicked;
    if (!handArmed) {
        if (GameObject* hand = bantayCurrent.get()) {
            scene().destroy(*hand);
        }
        bantayCurrent = {};
        return;
    }
    GameObject* button = handButton.get();
    // Without the check for a hand already shown, every armed frame would add another one.
    if (bantayCurrent || !button) {
        return;
    }
    if (GameObject* hand = scene().instantiate(ObjectBantay)) {
        const Vec3 at = button->transform.position();
        hand->transform.setPosition({at.x, at.y + handAboveButton, -1.f});
        bantayCurrent = hand->handle();
    }
}

void GP_TrayItemAnimations::hear(const GameEvent& event) {
    GameManager* gm = BrixUtils::gm(engine());
    if (event.type != GameEventType::booster || !event.accepted || !gm || !gm->isInside(event.x, event.y)) {
        return;
    }
    const Board& cell = gm->iBoard(event.x, event.y);
    // An empty cell, or a piece without a picture, falls back to the cell's own position.
    const GameObject* visual = cell.isFilled() ? cell.piece()->visual() : nullptr;
    const Vec3 at = visual ? visual->transform.position() : cell.position;
    if (event.kind == GP_TrayItem::item(GP_TrayItem::Booster::bua).name) {
        BuaPlay(at);
    } else if (event.kind == GP_TrayItem::item(GP_TrayItem::Booster::bantay).name) {
        startRoutine(BanTayPlay(at));
    }
}

void GP_TrayItemAnimations::BuaPlay(Vec3 position) {
    GameObject* hammer = scene().instantiate(ObjectBua);
    if (!hammer) {
        return;
    }
    hammer->transform.setPosition({position.x, position.y, -1.f});
    hammer->transform.setRotation(0.f);
    if (auto* animator = hammer->getComponent<Animator>()) {
        animator->play("BuaPlay");
    }
    scene().destroy(*hammer, hammerLifetime);
}

Routine GP_TrayItemAnimations::BanTayPlay(Vec3 position) {
    GameObject* hand = bantayCurrent.get();
    if (!hand) {
        co_return;
    }
    engine().tweens().move(*hand, {position.x, position.y, -10.f}, handTravel);
    co_await wait(handTravel);
    // Looked up again because update may have destroyed the hand during the wait, if the booster
    // was disarmed or spent; the earlier pointer must not be used here.
    if (GameObject* stillShown = bantayCurrent.get()) {
        if (auto* animator = stillShown->getComponent<Animator>()) {
            animator->play("bantayAnim");
        }
    }
}

} // namespace orchard
