#include "extras/GP_ControllerButtonLayer.h"

#include "meta/AdManager.h"
#include "meta/MusicControll.h"
#include "platform/Engine.h"

#include <string>

namespace orchard {

namespace {

// The world map lists the levels; it sits at build position 1 of the game's scenes.
constexpr int mapBuildIndex = 1;

void playClick(Engine& engine) {
    if (MusicControll* player = MusicControll::musicControll(engine)) {
        player->MakeSound(player->ButtonClick);
    }
}

} // namespace

void GP_ControllerButtonLayer::start() {
    if (auto* own = gameObject().getComponent<Animator>()) {
        anim = weakOf(*own);
    }
}

void GP_ControllerButtonLayer::onPointerClick() {
    if (typeButton == TypeButton::btnCloseLayer) {
        return;
    }
    playClick(engine());
    if (typeButton == TypeButton::btnNext) {
        if (Animator* own = anim.get()) {
            own->play("btnNextClick");
        }
        showInterstitial();
        startRoutine(NextLevel());
        return;
    }
    startRoutine(RetryLevel());
    showInterstitial();
    if (Animator* own = anim.get()) {
        own->play("btnNextClick");
    }
}

// A won level has already made the next one current; the map shows it and walks there.
Routine GP_ControllerButtonLayer::NextLevel() {
    co_await wait(sceneChangeDelay);
    engine().loadScene(mapBuildIndex);
}

Routine GP_ControllerButtonLayer::RetryLevel() {
    co_await wait(sceneChangeDelay);
    engine().loadScene(scene().name());
}

void GP_ControllerButtonLayer::showInterstitial() {
    if (AdManager* ads = AdManager::of(engine())) {
        ads->ShowInterstitial();
    }
}

} // namespace orchard
