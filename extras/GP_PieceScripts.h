#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

namespace orchard {

class WinningConditions;

// On every piece visual. In a fruit-bomb level a new fruit may become a bomb that counts down
// with the player's moves and loses the level when it reaches zero. The visual of a fruit that
// can become one has the bomb overlay as child 0 and the counter as child 1 (its text, child 0,
// and a warning mark, child 1), all hidden until then.
class GP_PieceScripts : public Component {
public:
    static constexpr const char* bombTag = "fruitbom";

    Weak<WinningConditions> winning;
    Weak<TextMesh> txtBom;
    // Moves from becoming a bomb to going off.
    int soluongBom = 0;
    // The move count when it became a bomb.
    int b = 0;
    bool checkNo = false;

    void start() override;
    void update() override;

private:
    bool becomesBomb(WinningConditions& goal);
    void showWarning();
    void explode(WinningConditions& goal);
};

} // namespace orchard
