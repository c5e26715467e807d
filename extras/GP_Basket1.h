#pragma once

#include "platform/Component.h"

namespace orchard {

// Marks one place on the basket tray. It goes inactive when the basket standing there is used up.
class GP_Basket1 : public Component {
public:
    bool active = false;
    int id = 0;

    void start() override { active = true; }
};

} // namespace orchard
