#pragma once

#include "level/GP_ClassData.h"
#include "platform/Result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orchard {

class Engine;

// What the level checks need to know of one panel kind, numbered as in level files.
struct PanelKindFacts {
    // A piece standing there can be swapped by the player.
    bool playable = true;
    bool portalEntry = false;
    bool portalExit = false;
};

// What the level scene needs to know to accept a level file.
struct LevelLimits {
    int boardWidth = 0;
    int boardHeight = 0;
    int panelKinds = 0;
    int wormIcons = 2;
    // Kinds past the end of this list are plain cells.
    std::vector<PanelKindFacts> panelFacts;
    // One cell downstream, in the direction pieces fall.
    int fallX = 0;
    int fallY = -1;
    // True for a fruit whose normal, line and bomb pieces all have art.
    std::function<bool(const std::string&)> hasFruitArt;
    // Names of the icons a fruit mission item can show.
    std::vector<std::string> missionIcons;
    // Mission items the goal panel has room for.
    int missionSlots = 0;
};

// Level files are outside input: a file the game cannot play is refused whole, with the reason,
// before anything is built from it.
Result<GP_ClassData> parseLevelFile(std::string_view text, const LevelLimits& limits);

// True for a fruit name that may become part of a resource path: letters, digits, '_' and '-'.
bool isPlainFruitName(std::string_view name);

// The text of "Level/Level" + the chosen level number, or nothing (logged as "null file").
std::optional<std::string> loadChosenLevelText(Engine& engine);

} // namespace orchard
