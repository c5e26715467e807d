/*
 * Wires the main menu's buttons and carries out their clicks. Each click sounds first, through the
 * shared sound player, and then does its work: Play starts the fade, offers an interstitial and
 * leaves the scene change to a routine, while the sound and music buttons flip a switch held here,
 * change their picture and copy the new value to the player.
 */
#include "meta/ControllerButton.h"

#include "meta/AdManager.h"
#include "meta/MusicControll.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

namespace orchard {

namespace {

// A null object, or one without an Animator, is skipped, so callers can pass an unset handle's
// get() directly.
void playAnimation(GameObject* object, const char* state) {
    if (Animator* animator = object ? object->getComponent<Animator>() : nullptr) {
        animator->setTrigger(state);
        animator->play(state);
    }
}

void showPicture(GameObject* button, const std::string& sprite) {
    if (auto* picture = button ? button->getComponent<SpriteRenderer>() : nullptr) {
        picture->sprite = sprite;
    }
}

} // namespace

void ControllerButton::start() {
    Button::wire(ButtonMenu, [this] { btnMenu(); });
    // Asking for the instance here makes the player exist before a click needs it.
    music = MusicControll::instance(scene()).gameObject().handle();
    Button::wire(ButtonSound, [this] { ButtonSoundClick(); });
    Button::wire(ButtonMusic, [this] { ButtonMusicClick(); });
    Button::wire(ButtonRate, [this] { ButtonRateClick(); });
    Button::wire(ButtonPlay, [this] { ButtonPlayClick(); });
}

// The map loads half a second later whether or not an advert is showing.
void ControllerButton::ButtonPlayClick() {
    clickSound();
    playAnimation(FadeScene.get(), "FadeSceneClose");
    if (AdManager* adverts = AdManager::of(engine())) {
        adverts->ShowInterstitial();
    }
    startRoutine(LoadMap());
}

// Runs as a routine so that the click returns at once and the fade has sceneChangeDelay seconds to
// show before the scene goes.
Routine ControllerButton::LoadMap() {
    co_await wait(sceneChangeDelay);
    engine().loadScene(mapScene);
}

void ControllerButton::btnMenu() {
    clickSound();
    punch(ButtonMenu);
    // isMenu still holds the state before this click: on the first click it is false, so the panel
    // shows and isMenu becomes true; the second click plays the idle state.
    playAnimation(animButtonBgMenu.get(), isMenu ? "buttonbgmenuidle" : "buttonbgmenushow");
    isMenu = !isMenu;
}

// The click is played before the switch, so it is heard only when sound was on.
void ControllerButton::ButtonSoundClick() {
    clickSound();
    punch(ButtonSound);
    isSoundOn = !isSoundOn;
    showPicture(ButtonSound.get(), isSoundOn ? SpriteSounds[0] : SpriteSounds[1]);
    if (MusicControll* player = MusicControll::musicControll(engine())) {
        player->isSoundOn = isSoundOn;
    }
}

void ControllerButton::ButtonMusicClick() {
    clickSound();
    punch(ButtonMusic);
    isMusicOn = !isMusicOn;
    showPicture(ButtonMusic.get(), isMusicOn ? SpriteMusics[0] : SpriteMusics[1]);
    MusicControll* player = MusicControll::musicControll(engine());
    if (player) {
        player->isMusicOn = isMusicOn;
    }
    // Pausing goes straight to the sound service and needs no player; starting again does, because
    // the player holds the track.
    if (!isMusicOn) {
        engine().sound().pauseMusic();
    } else if (player) {
        engine().sound().playMusic(player->musicBackground);
    }
}

void ControllerButton::ButtonRateClick() {
    clickSound();
    punch(ButtonRate);
    engine().urls().open(appPageUrl);
}

// Without a player the click is silent and the button still works.
void ControllerButton::clickSound() {
    if (MusicControll* player = MusicControll::musicControll(engine())) {
        player->MakeSound(player->ButtonClick);
    }
}

void ControllerButton::punch(const Weak<GameObject>& button) {
    if (GameObject* target = button.get()) {
        engine().tweens().punchScale(*target, {0.5f, 0.5f, 0.f}, 0.5f);
    }
}

} // namespace orchard
