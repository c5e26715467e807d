#pragma once

#include "platform/Component.h"

namespace orchard {

// The booster tray. The swap logic asks whether the hand is armed, and disarms it after use.
class GP_TrayItem : public Component {
public:
    bool buaClicked = false;
    bool bantayClicked = false;
    bool binhxitClicked = false;
    bool binhthuocClicked = false;

    void AllButtonNormal() {
        buaClicked = false;
        bantayClicked = false;
        binhxitClicked = false;
        binhthuocClicked = false;
    }
};

} // namespace orchard
