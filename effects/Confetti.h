#pragma once

namespace orchard {

class Scene;

// A shower of paper scraps over a won level's card: they flutter down across the screen, turning,
// and are gone once they have fallen.
void throwConfetti(Scene& scene);

} // namespace orchard
