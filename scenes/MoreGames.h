#pragma once

namespace orchard {

class GameObject;
class LayerMoreGame;
class Scene;

struct MoreGames {
    // The button that opens the layer and the developer's page; the host places it.
    GameObject& button;
    LayerMoreGame& list;
};

// The more-games button and its layer, hidden until the button is pressed. The layer covers the
// screen with its list and a close button.
MoreGames buildMoreGames(Scene& scene);

} // namespace orchard
