#pragma once

namespace orchard {

class Scene;
class SceneSettings;

// The parts of the level scene around the board that lead elsewhere: the buttons of the result
// cards, the drop-down menu with its fade, and the lessons of the first levels when the settings
// ask for them. The result cards must be built first.
void buildLevelMenus(Scene& scene, const SceneSettings& settings);

} // namespace orchard
