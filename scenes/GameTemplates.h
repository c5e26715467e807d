#pragma once

#include <string>
#include <vector>

namespace orchard {

class Engine;

// Every fruit the game has art for, in no particular order; levels pick theirs by name.
const std::vector<std::string>& fruitNames();

// Registers every object template of the game by its resource path.
void registerGameTemplates(Engine& engine);

} // namespace orchard
