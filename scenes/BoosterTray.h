#pragma once

namespace orchard {

class GameObject;
class Scene;
class Templates;

// The hammer that strikes a piece and the hand that moves two.
void registerBoosterTemplates(Templates& templates);

// The booster tray above the board, beside the star gauge: the four booster buttons with their
// counts on a bar, the tray component behind them and the animations of the boosters at work.
// Returns the tray object.
GameObject& buildBoosterTray(Scene& scene, GameObject& board);

} // namespace orchard
