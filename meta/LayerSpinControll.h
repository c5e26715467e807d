#pragma once

#include "meta/SpinTime.h"
#include "platform/Component.h"
#include "platform/Weak.h"

#include <functional>

namespace orchard {

class GameObject;
class TextMesh;

// The lucky spin, on the wheel. A spin is free once a day: the wait of a day starts when a spin
// has stopped, and a countdown shows what is left of it. While the wait runs the spin button
// offers to buy a spin, which ends the wait. A spin turns the wheel to a resting angle a whole
// number of eighths of a turn away, and the pointer credits the prize that rests under it.
class LayerSpinControll : public Component {
public:
    static constexpr int spinPrice = 5000;

    Weak<GameObject> ButtonSpin;
    Weak<GameObject> ButtonClose;
    Weak<GameObject> ButtonYesBuySpin;
    Weak<GameObject> ButtonNoBuySpin;
    Weak<GameObject> ButtonBuyCoin;
    Weak<GameObject> Choose;
    Weak<GameObject> ShowCountTime;
    Weak<GameObject> SpinLoginFB;
    Weak<GameObject> LayerSpin;
    Weak<GameObject> PopUpBuySpin;
    Weak<GameObject> PopUpBuyCoin;
    Weak<TextMesh> txtHours;
    Weak<TextMesh> txtMinutes;
    Weak<TextMesh> txtSecons;
    // How long the close punch plays before the layer goes.
    float closeSeconds = 0.3f;
    // Told when the player leaves for the shop's coin page, for whoever can open it.
    std::function<void()> onBuyCoins;

    LocalDateTime time1;
    LocalDateTime time2;
    int countTime = 0;
    int totalTime = spinTime::waitSeconds;
    float hours = 0.f;
    float minutes = 0.f;
    float seconds = 0.f;
    float rotation = 0.f;

    void start() override;
    void update() override;
    // What the spin button does: a spin when one is due, the offer to buy one otherwise, and
    // nothing while the wheel turns.
    void spinPressed();
    void RotationSpin();
    void buySpin();
    void declineOffer();
    void closeLayer();
    void buyCoins();

    bool isTurning() const { return turning; }
    bool spinDue() const { return countTime <= 0; }

private:
    void wireButtons();
    void countDown();
    void resetLayer();
    Routine prizeRoutine();

    bool turning = false;
    bool closing = false;
};

} // namespace orchard
