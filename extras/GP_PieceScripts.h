#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

namespace orchard {

class WinningConditions;

// On every piece visual. In a fruit-bomb level a new plain fruit may become a bomb that counts
// down with the player's moves and loses the level when it reaches zero. A plain fruit's visual
// has the bomb overlay as child 0 and the counter as child 1 (its text, child 0, and a warning
// mark, child 1), all hidden until then.
class GP_PieceScripts : public Component {
public:
    Weak<WinningConditions> winning;
    Weak<TextMesh> txtBom;
    // Moves from becoming a bomb to going off.
    int soluongBom = 0;
    // The move count when it became a bomb.
    int b = 0;
    bool checkNo = false;
    bool isBomb = false;
    // Moves until the bomb goes off; past zero it counts the moves since.
    int movesLeft = 0;

    // A bomb thrown off the board no longer counts down.
    bool isLiveBomb() const;

    void start() override;
    void update() override;

private:
    bool becomesBomb(WinningConditions& goal);
    bool showsPlainFruit() const;
    void showBomb();
    void showWarning();
    void explode(WinningConditions& goal);
};

} // namespace orchard
