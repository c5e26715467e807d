#pragma once

namespace orchard {

class GameObject;
class Scene;

// The level's layout on a wide screen: the goals and moves in a panel left of the board, the
// score, the star gauge and the boosters in one on the right, the board and its baskets framed to
// the full height. Built once the heads-up display and both trays stand.
void buildLandscapeLayout(Scene& scene, GameObject& hud, const GameObject& board, GameObject& boosterTray,
                          const GameObject& basketTray);

} // namespace orchard
