#pragma once

#include "platform/Component.h"
#include "platform/Weak.h"

namespace orchard {

class Collider2D;
class GameObject;

// The wheel's pointer: the first prize it touches once its collider is switched on after a spin
// is credited, one prize a spin, and the day's wait starts with it.
class ChooseControll : public Component {
public:
    Weak<GameObject> EffectItem;
    Weak<GameObject> ItemSpinComplete;
    // How long the celebration shows before the pointer is ready for the next spin.
    float celebrateSeconds = 4.f;

    bool check = false;
    // Index into spinPrizes of the last prize credited, -1 before the first.
    int lastPrize = -1;

    void start() override;
    void onTriggerEnter(Collider2D& other) override;

private:
    void credit(int prize);
    Routine celebrate();
};

} // namespace orchard
