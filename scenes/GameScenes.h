#pragma once

#include "scenes/SceneSettings.h"

namespace orchard {

class Engine;
class Scene;

// Builds the level scene "GamePlay" as its scene data says, with these settings applied.
void buildGamePlay(Scene& scene, const SceneSettings& settings);

// Registers the game's templates and scenes on an engine.
void registerGame(Engine& engine, const SceneSettings& settings = {});

} // namespace orchard
