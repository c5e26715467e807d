#pragma once

#include "engine/Enums.h"
#include "platform/Component.h"

namespace orchard {

// On the clickable visual of a cell's panel layer: a completed click is announced as a panel click.
class PanelTracker : public Component {
public:
    ArrayRefPtr arrayRef = std::make_shared<const ArrayRef>(ArrayRef{0, 0});

    void onPointerClick() override;
};

} // namespace orchard
