#pragma once

namespace orchard {

// Whoever acts on a press on a board cell beside the piece's own drag and tap: the booster tray.
// The cell's panel tracker hands every press to the one it finds in the scene.
class CellPressHandler {
public:
    virtual ~CellPressHandler() = default;
    virtual void cellPressed(int x, int y) = 0;
};

} // namespace orchard
