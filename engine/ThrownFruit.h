#pragma once

#include "platform/Component.h"

namespace orchard {

// Marks a fruit thrown off the board: it falls until a basket catches it, the floor turns it
// away or it leaves the screen. Baskets catch only such fruits, and the tray waits for them.
class ThrownFruit final : public Component {
public:
    static bool isThrown(const GameObject& fruit);
    static bool anyInFlight(const Scene& scene);

    void awake() override;
};

} // namespace orchard
