#include "meta/MenuDecor.h"

#include "platform/Engine.h"
#include "platform/Visuals.h"

namespace orchard {

void ControllerAnimation::start() {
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
        PlayFarmerAnimation();
        co_await wait(everySeconds);
    }
}

void ChangeBackGround::start() {
    auto* picture = gameObject().getComponent<SpriteRenderer>();
    if (ListBackground.empty() || !picture) {
        engine().log().write("ChangeBackGround on \"" + gameObject().name + "\" has no background to show");
        return;
    }
    picture->sprite = ListBackground[engine().random().range(0, static_cast<int>(ListBackground.size()))];
}

void GM_ButtonController::onPointerDown() {
    if (typeButton == TypeButton::btnPlay) {
        engine().loadScene(mapScene);
    }
}

void LoadThisLevel::onPointerClick() {
    engine().loadScene(sceneNumber);
}

} // namespace orchard
