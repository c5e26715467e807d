/*
 * Small menu behaviours that work independently of each other: a repeating animation, a random
 * background picked at start, and two objects that load a scene when pressed or clicked.
 */
#include "meta/MenuDecor.h"

#include "platform/Engine.h"
#include "platform/Visuals.h"

namespace orchard {

void ControllerAnimation::start() {
    // The upper bound is excluded, so the interval is 4 or 5 seconds.
    startRoutine(wave(engine().random().range(4, 6)));
}

void ControllerAnimation::PlayFarmerAnimation() {
    if (Animator* animator = anim ? anim->getComponent<Animator>() : nullptr) {
        animator->setTrigger("anim2");
        animator->play("anim2");
    }
}

Routine ControllerAnimation::wave(int everySeconds) {
    for (;;) {
        // Playing comes before the wait, so the first wave happens at once.
        PlayFarmerAnimation();
        co_await wait(everySeconds);
    }
}

// The mirrored copies that widen the background on a landscape screen show the same picture.
void ChangeBackGround::start() {
    std::vector<SpriteRenderer*> pictures = gameObject().getComponentsInChildren<SpriteRenderer>(true);
    // Checked before the draw, since an empty list has no valid index.
    if (ListBackground.empty() || pictures.empty()) {
        engine().log().write("ChangeBackGround on \"" + gameObject().name + "\" has no background to show");
        return;
    }
    const std::string& chosen = ListBackground[static_cast<size_t>(
        engine().random().range(0, static_cast<int>(ListBackground.size())))];
    for (SpriteRenderer* picture : pictures) {
        picture->sprite = chosen;
    }
}

void GM_ButtonController::onPointerDown() {
    // Any other type of button ignores the press.
    if (typeButton == TypeButton::btnPlay) {
        engine().loadScene(mapScene);
    }
}

void LoadThisLevel::onPointerClick() {
    engine().loadScene(sceneNumber);
}

} // namespace orchard
