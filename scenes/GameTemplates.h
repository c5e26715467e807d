#pragma once

#include <string>
#include <vector>

namespace orchard {

class Engine;

// Every fruit the game has art for, in no particular order; levels pick theirs by name.
const std::vector<std::string>& fruitNames();

// Registers every object template of the game by its resource path. With presentation the pieces
// carry their looks that only show (the glow of the specials).
void registerGameTemplates(Engine& engine, bool presenting);

} // namespace orchard
