#pragma once

#include "platform/Component.h"

namespace orchard {

// The level's part in building the board, on the game manager's object: the level's own
// components check the level file and lay out the starting board. Each is asked in component order.
class BoardSetup : public Component {
public:
    // Before the grid is built. False refuses the level: the board is then not built.
    virtual bool acceptsLevel() { return true; }
    // Once the grid stands: the level's panels and pieces go onto it.
    virtual void layOutBoard() {}
};

} // namespace orchard
