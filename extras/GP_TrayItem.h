#pragma once

#include "engine/SwapBooster.h"

namespace orchard {

// The booster tray. The swap logic asks whether the hand is armed, and disarms it after use.
class GP_TrayItem : public SwapBooster {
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

    // The hand lets a swap stand without a line.
    bool keepsNextSwap() const override { return bantayClicked; }
    void spend() override { AllButtonNormal(); }
};

} // namespace orchard
