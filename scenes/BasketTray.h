#pragma once

namespace orchard {

class GameObject;
class Scene;
class Templates;

// The basket and the small basket icon that flies to the tray when a special piece earns one.
void registerBasketTemplates(Templates& templates);

// The basket tray under the board: nine places in a row, the basket source with the stock count
// beneath them, and a catch area for the fruit that misses every basket. Returns the tray object.
GameObject& buildBasketTray(Scene& scene, GameObject& board);

} // namespace orchard
