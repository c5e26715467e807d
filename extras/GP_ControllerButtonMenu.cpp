/*
 * Handles presses on the level's drop-down menu. Each press gives the same punch and click sound,
 * then typeButton picks the action. The sound and music switches flip flags on the shared
 * MusicControll and then show the matching picture, while going home closes the fade and loads the
 * scene from a delayed routine.
 */
#include "extras/GP_ControllerButtonMenu.h"

#include "meta/MusicControll.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

constexpr const char* menuPanel = "BgMenuGPlay";

// A missing object or one without an animator is passed over, so callers need not check.
void playAnimation(GameObject* object, const char* state) {
    if (Animator* animator = object ? object->getComponent<Animator>() : nullptr) {
        animator->play(state);
    }
}

} // namespace

void GP_ControllerButtonMenu::onPointerClick() {
    engine().tweens().punchScale(gameObject(), {0.2f, 0.2f, 0.f}, 0.5f);
    if (MusicControll* player = MusicControll::musicControll(engine())) {
        player->MakeSound(player->ButtonClick);
    }
    switch (typeButton) {
    case TypeButton::btnMenu:
        toggleMenu();
        break;
    case TypeButton::btnSound:
        switchSound();
        break;
    case TypeButton::btnMusic:
        switchMusic();
        break;
    case TypeButton::btnBack:
        goHome();
        break;
    case TypeButton::btnRate:
        engine().urls().open(developerPageUrl);
        break;
    }
}

void GP_ControllerButtonMenu::toggleMenu() {
    Animator* panel = nullptr;
    if (GameObject* found = engine().find(menuPanel, true)) {
        panel = found->getComponent<Animator>();
    }
    // The trigger is chosen before count flips: from 0 the press plays anim2 and leaves 1, and the
    // next plays anim1 and returns to 0.
    const char* trigger = count == 1 ? "anim1" : "anim2";
    count = count == 1 ? 0 : 1;
    if (panel) {
        panel->setTrigger(trigger);
        panel->play(trigger);
    }
}

// The picture follows the player's setting from the first press on, whatever the scene showed.
void GP_ControllerButtonMenu::switchSound() {
    MusicControll* player = MusicControll::musicControll(engine());
    if (!player) {
        return;
    }
    player->isSoundOn = !player->isSoundOn;
    showPicture(player->isSoundOn ? Sounds[0] : Sounds[1]);
}

void GP_ControllerButtonMenu::switchMusic() {
    MusicControll* player = MusicControll::musicControll(engine());
    if (!player) {
        return;
    }
    player->isMusicOn = !player->isMusicOn;
    showPicture(player->isMusicOn ? Music[0] : Music[1]);
    // The music switch also acts on the track at once, where the sound switch only changes its
    // flag and picture.
    if (player->isMusicOn) {
        engine().sound().playMusic(player->musicBackground);
    } else {
        engine().sound().pauseMusic();
    }
}

void GP_ControllerButtonMenu::goHome() {
    playAnimation(FadeScene.get(), "FadeSceneClose");
    startRoutine(LoadHomeMenu());
}

// Without a main menu to go to, the fade lifts again and the level plays on.
Routine GP_ControllerButtonMenu::LoadHomeMenu() {
    // The wait gives the closing fade time to show before the scene is replaced.
    co_await wait(sceneChangeDelay);
    if (!engine().loadScene(homeScene)) {
        playAnimation(FadeScene.get(), "FadeSceneOpen");
    }
}

void GP_ControllerButtonMenu::showPicture(const std::string& sprite) {
    if (auto* picture = gameObject().getComponent<SpriteRenderer>()) {
        picture->sprite = sprite;
    }
}

} // namespace orchard
