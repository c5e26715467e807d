#pragma once

#include <string>

namespace orchard {

class GameManager;

// What must hold of a level's board at the end of every frame, whatever the player does: the
// piece a cell holds names that cell, no two cells share a piece, a settled board has no line and
// no empty playable cell, and no count or stock is below zero. The soak checks it after each frame;
// normal play never does.
//
// The first rule broken, as "cell [x, y] breaks <rule>: <what was seen>" (counts name no cell),
// or empty when the board is sound.
std::string boardProblem(GameManager& gm);

} // namespace orchard
