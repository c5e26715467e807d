#pragma once

#include "platform/Component.h"

namespace orchard {

// The catch area under the baskets. A thrown fruit that missed them hops, spins and vanishes
// there, and counts for nothing.
class GP_BoxController : public Component {
public:
    void onTriggerEnter(Collider2D& other) override;
};

} // namespace orchard
