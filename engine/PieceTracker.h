#pragma once

#include "engine/Enums.h"
#include "platform/Component.h"

#include <memory>

namespace orchard {

class GamePiece;

// On every piece visual: turns a press and a drag onto a neighbour into a swap request, and a
// press and release on the same piece into a tap.
class PieceTracker : public Component {
public:
    // The one drag of a game: at most one piece is held at a time.
    struct DragState {
        bool isBeingDragged = false;
        ArrayRefPtr dragOrigin;
    };

    ArrayRefPtr arrayRef = std::make_shared<const ArrayRef>(ArrayRef{0, 0});
    // The piece this visual shows.
    std::weak_ptr<const GamePiece> piece;

    static DragState& drag(Engine& engine);
    // The pointer reached the cell at `cell` during a press.
    static void pointerEnteredCell(Engine& engine, const ArrayRefPtr& cell);

    void onPointerDown() override;
    void onPointerEnter() override;
    void onPointerUp() override;
    void onPointerClick() override;

private:
    // A thrown fruit and a locked piece let the pointer be.
    bool takesInput() const;
};

} // namespace orchard
