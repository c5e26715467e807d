#pragma once

#include "platform/Component.h"

namespace orchard {

// The basket tray. Thrown fruit raises checkMoveBasket so the baskets start looking for it.
class GP_TrayBasket : public Component {
public:
    static bool checkMoveBasket;
};

} // namespace orchard
