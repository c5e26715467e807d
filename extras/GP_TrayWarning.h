#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <vector>

namespace orchard {

class GP_TrayBasket;

// The tray's warning look: while a level is down to its last baskets, the baskets, the stock and
// their captions pulse red, so that the loss they are about to cause is seen coming.
class GP_TrayWarning : public Component {
public:
    // The captions and counts that pulse with the baskets, each back to its own colour after.
    std::vector<Weak<Renderer>> marked;
    // Pulses a second, and how far towards red at the pulse's height.
    float pulsesPerSecond = 1.5f;
    float depth = 0.8f;

    void start() override;
    void update() override;

private:
    const GP_TrayBasket* trayBasket() const;
    void tint(float redness);
    void tintBaskets(const GP_TrayBasket& tray, float redness);

    std::vector<Color> ownColours;
    bool tinted = false;
    Weak<GP_TrayBasket> basketTray;
};

} // namespace orchard
