#pragma once

namespace orchard {

class GameObject;
class Scene;

// The orthographic camera every scene looks through: 16 world units from the bottom of the
// screen to the top.
void buildMainCamera(Scene& scene);

// "FadeScene": the dark cover a scene change fades to ("FadeSceneClose"), blocking presses while
// it shows, and lifts from ("FadeSceneOpen").
GameObject& buildSceneFade(Scene& scene);

} // namespace orchard
