#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Weak.h"

#include <string>
#include <vector>

namespace orchard {

// The farmer of the menu waves every four or five seconds, the interval drawn once.
class ControllerAnimation : public Component {
public:
    Weak<GameObject> anim;

    void start() override;
    void PlayFarmerAnimation();

private:
    Routine wave(int everySeconds);
};

// Gives the object's pictures one of the backgrounds, chosen when it starts.
class ChangeBackGround : public Component {
public:
    std::vector<std::string> ListBackground;

    void start() override;
};

// A press on the object opens the world map.
class GM_ButtonController : public Component {
public:
    enum class TypeButton { btnPlay = 0 };

    TypeButton typeButton = TypeButton::btnPlay;
    std::string mapScene = "GameMap";

    void onPointerDown() override;
};

// A press released over the object loads the scene at this build position.
class LoadThisLevel : public Component {
public:
    int sceneNumber = 0;

    void onPointerClick() override;
};

} // namespace orchard
