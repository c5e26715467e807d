#pragma once

#include "level/GP_ClassData.h"
#include "platform/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace orchard {

class Engine;

// What the level scene needs to know to accept a level file.
struct LevelLimits {
    int boardWidth = 0;
    int boardHeight = 0;
    int panelKinds = 0;
    int wormIcons = 2;
};

// Level files are outside input: a file the game cannot play is refused whole, with the reason,
// before anything is built from it.
Result<GP_ClassData> parseLevelFile(std::string_view text, const LevelLimits& limits);

// True for a fruit name that may become part of a resource path: letters, digits, '_' and '-'.
bool isPlainFruitName(std::string_view name);

// The text of "Level/Level" + the chosen level number, or nothing (logged as "null file").
std::optional<std::string> loadChosenLevelText(Engine& engine);

} // namespace orchard
