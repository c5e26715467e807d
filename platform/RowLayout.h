#pragma once

#include "platform/Component.h"

namespace orchard {

// Lays its active children out in a centred row, `spacing` world units apart, as children come
// and go (a goal panel's items, a tray's buttons).
class RowLayout : public Component {
public:
    float spacing = 1.f;

    void update() override;
    void arrange();
};

} // namespace orchard
