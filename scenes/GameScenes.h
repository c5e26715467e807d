#pragma once

#include "scenes/SceneSettings.h"

namespace orchard {

class Engine;
class Scene;

// Builds the level scene "GamePlay" as its scene data says, with these settings applied.
void buildGamePlay(Scene& scene, const SceneSettings& settings);

// The main menu "GameMenu", where the game starts.
void buildGameMenu(Scene& scene);

// The world map "GameMap": every shipped level along a path, the level popup, the shop, the lucky
// spin and more games.
void buildGameMap(Scene& scene);

// Registers the game's templates and its scenes in build order: "GameMenu", "GameMap",
// "GamePlay".
void registerGame(Engine& engine, const SceneSettings& settings = {});

} // namespace orchard
