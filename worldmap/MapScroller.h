#pragma once

#include "platform/Component.h"

namespace orchard {

// Scrolls the map's path up and down under the player's finger, the mouse wheel and a fling,
// within the path's ends. A press that turns into a drag is no longer a click on a level.
class MapScroller : public Component {
public:
    // The lowest and highest the path's object may be moved to, in world units.
    float lowest = 0.f;
    float highest = 0.f;
    float unitsPerNotch = 1.2f;

    void update() override;
    // Moves the path so that this height of it is at the middle of the screen.
    void centreOn(float pathY);
    // True from the moment the pointer moved far enough to scroll until the next press.
    bool wasDragged() const { return dragged; }

private:
    void moveTo(float y);
    void follow(float pointerY);
    void glide();
    bool pointsAtMap() const;

    // The pointer is down; the press began on the map; the map follows it.
    bool holding = false;
    bool reachesMap = false;
    bool following = false;
    bool dragged = false;
    float pressY = 0.f;
    float startY = 0.f;
    float lastPointerY = 0.f;
    float velocity = 0.f;
};

} // namespace orchard
