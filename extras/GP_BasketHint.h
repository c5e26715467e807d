#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Weak.h"

namespace orchard {

// The card that explains the baskets, once: on the first level that asks for fruit, where the
// baskets decide most losses. It waits for the level's lesson to be closed, holds every press
// while it shows, goes at a tap and is never shown again.
class GP_BasketHint : public Component {
public:
    // Set in the player's data once the card has been closed.
    static constexpr const char* shownKey = "basketHintShown";

    // The card with its cover, hidden until due.
    Weak<GameObject> card;

    void update() override;
    void close();
    bool isShowing() const { return showing; }

private:
    bool due();
    void show();

    bool showing = false;
};

// The card's cover: a tap anywhere on it closes the card.
class GP_BasketHintCover : public Component {
public:
    void onPointerClick() override;
};

} // namespace orchard
