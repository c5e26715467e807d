#pragma once

#include "platform/Component.h"

namespace orchard {

// A booster that lets the player's next swap stand though it makes no line. A swap asks whether
// one is armed as it lands, and spends it once the swap has counted as a move.
class SwapBooster : public Component {
public:
    virtual bool keepsNextSwap() const = 0;
    virtual void spend() = 0;
};

} // namespace orchard
