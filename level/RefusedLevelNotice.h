#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

namespace orchard {

// Stands over the level scene when its level file was refused: it says why, and offers another
// level, which a tap takes up. Hidden when the level plays.
class RefusedLevelNotice : public Component {
public:
    Weak<TextMesh> reasonText;
    Weak<TextMesh> offerText;
    // The level offered instead; 0 while none is.
    int offeredLevel = 0;
    // Set by a tap on the notice while a level is offered; the front end then loads that level.
    bool offerTaken = false;

    void start() override;
    void offer(int level);
    void onPointerClick() override;
};

} // namespace orchard
