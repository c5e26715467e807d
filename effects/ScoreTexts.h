#pragma once

#include "platform/Weak.h"

#include <vector>

namespace orchard {

class GameManager;
class HUDPopUp;
class Scene;
class VisualManager;

// The texts the board's scoring shows: every cell's gain and the combo banner.
class ScoreTexts {
public:
    // One text over every cell of the board, from the dressing's template.
    void make(Scene& scene, GameManager& manager, const VisualManager& visuals);
    // The cell's text; null outside the board or when its template is missing.
    HUDPopUp* at(const GameManager& manager, int x, int y) const;
    void showGain(const GameManager& manager, const VisualManager& visuals, int x, int y, int gain) const;
    // A single match shows no banner; from the second match of a chain on, every match restarts it.
    static void showCombo(const VisualManager& visuals, int combo);

private:
    // Column by column, as the board lists its cells.
    std::vector<Weak<HUDPopUp>> texts;
};

} // namespace orchard
