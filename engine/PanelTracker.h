#pragma once

#include "engine/Enums.h"
#include "platform/Component.h"

namespace orchard {

// On the clickable visual of a cell's panel layer: a press is handed to the scene's cell press
// handler (the armed booster), a completed click is announced as a panel click, and a drag that
// reaches the cell ends here even when the panel is drawn over the piece.
class PanelTracker : public Component {
public:
    ArrayRefPtr arrayRef = std::make_shared<const ArrayRef>(ArrayRef{0, 0});

    void onPointerDown() override;
    void onPointerEnter() override;
    void onPointerClick() override;
};

} // namespace orchard
