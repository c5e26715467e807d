#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace orchard {

// On a worm's visual: its idle animation plays at once and then every few seconds, each worm
// at its own pace.
class GP_BugScripts : public Component {
public:
    static constexpr const char* idleTrigger = "anim1";

    // Seconds between two idle animations, drawn in 5 ... 9 when the worm appears.
    int s = 0;

    void start() override;
    Routine idle();
};

} // namespace orchard
