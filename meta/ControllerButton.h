#pragma once

#include "meta/StoreLinks.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Weak.h"

#include <array>
#include <string>

namespace orchard {

// The main menu's buttons: Play leaves for the world map, the drop-down holds the sound, music
// and rate buttons. The menu also makes the game's one sound player when there is none yet.
class ControllerButton : public Component {
public:
    // The drop-down panel, with its animator.
    Weak<GameObject> animButtonBgMenu;
    // [0] on, [1] off.
    std::array<std::string, 2> SpriteSounds;
    std::array<std::string, 2> SpriteMusics;
    Weak<GameObject> ButtonMenu;
    Weak<GameObject> ButtonRate;
    Weak<GameObject> ButtonSound;
    Weak<GameObject> ButtonMusic;
    Weak<GameObject> ButtonPlay;
    Weak<GameObject> FadeScene;
    std::string appPageUrl = StoreLinks::ownPageUrl;
    std::string mapScene = "GameMap";
    double sceneChangeDelay = 0.5;

    // The menu's own switches start on whenever the menu starts; the sound player's persist.
    bool isMenu = false;
    bool isSoundOn = true;
    bool isMusicOn = true;
    Weak<GameObject> music;

    void start() override;
    void ButtonPlayClick();
    void btnMenu();

private:
    void ButtonSoundClick();
    void ButtonMusicClick();
    void ButtonRateClick();
    void clickSound();
    void punch(const Weak<GameObject>& button);
    Routine LoadMap();
};

} // namespace orchard
