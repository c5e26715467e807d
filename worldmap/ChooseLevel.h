#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Weak.h"

namespace orchard {

// A level's button on the map: opens the level popup for it and makes it the chosen level.
class ChooseLevel : public Component {
public:
    Weak<GameObject> button;

    void start() override;
    void choose();
};

} // namespace orchard
