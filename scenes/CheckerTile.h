#pragma once

#include "platform/Component.h"

#include <string>

namespace orchard {

// A board tile that takes the other of the board's two shades on every other cell, so the board
// reads as a checkerboard under the pieces. Only the picture changes.
class CheckerTile : public Component {
public:
    std::string otherShade;

    void start() override;
};

} // namespace orchard
