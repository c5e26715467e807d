#pragma once

#include "platform/Component.h"

namespace orchard {

// One entry of a shop page. Tagged "buyItem", its object name is what it sells and a click opens
// the purchase popup for it; tagged "buyGold" (a coin pack) a click only plays its punch.
class ButtonBuyItemClick : public Component {
public:
    void onPointerClick() override;
};

} // namespace orchard
