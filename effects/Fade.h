#pragma once

namespace orchard {

class GameObject;

// Fades the object's picture from its own opacity to nothing, starting after `delay` seconds;
// an object without a picture stays as it is.
void fadeOut(GameObject& object, float delay, float seconds);

} // namespace orchard
