#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

namespace orchard {

// The basket tray. Thrown fruit raises checkMoveBasket so the baskets start looking for it.
class GP_TrayBasket : public Component {
public:
    static bool checkMoveBasket;

    // Baskets the player has earned in this level by making special pieces.
    int basketsEarned = 0;

    // A special piece made at `position` earns `amount` baskets; `type` changes nothing.
    Routine AddBasket(int amount, Vec3 position, int type);
};

} // namespace orchard
