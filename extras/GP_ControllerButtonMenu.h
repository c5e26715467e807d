#pragma once

#include "meta/StoreLinks.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <array>
#include <string>

namespace orchard {

// A button of the level's drop-down menu: the menu button itself, the sound and music switches,
// back to the main menu, and rating the game.
class GP_ControllerButtonMenu : public Component {
public:
    enum class TypeButton { btnMenu = 0, btnSound = 1, btnMusic = 2, btnBack = 3, btnRate = 4 };

    // [0] on, [1] off.
    std::array<std::string, 2> Sounds;
    std::array<std::string, 2> Music;
    Weak<GameObject> FadeScene;
    TypeButton typeButton = TypeButton::btnMenu;
    // The menu button only: 1 while the panel is open.
    int count = 0;
    std::string developerPageUrl = StoreLinks::developerPageUrl;
    std::string homeScene = "GameMenu";
    double sceneChangeDelay = 0.5;

    void onPointerClick() override;

    Routine LoadHomeMenu();

private:
    void toggleMenu();
    void switchSound();
    void switchMusic();
    void goHome();
    void showPicture(const std::string& sprite);
};

} // namespace orchard
