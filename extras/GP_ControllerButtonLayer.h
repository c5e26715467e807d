#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

namespace orchard {

// A button of the win or lose card: on to the next level (through the world map once the game
// has one), the same level again, or the card's close button.
class GP_ControllerButtonLayer : public Component {
public:
    enum class TypeButton { btnNext = 0, btnRetry = 1, btnCloseLayer = 2 };

    Weak<Animator> anim;
    TypeButton typeButton = TypeButton::btnNext;
    // The pause before the scene changes, so the press is seen and heard.
    double sceneChangeDelay = 0.5;

    void start() override;
    void onPointerClick() override;

    Routine NextLevel();
    Routine RetryLevel();

private:
    void showInterstitial();
};

} // namespace orchard
