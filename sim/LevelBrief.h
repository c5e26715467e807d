#pragma once

#include <vector>

namespace orchard {

// What a level's popup tells the player before play: whether moves are counted and how many are
// given, and which fruit
// colour each mission item asks for (-1 for an item that is no fruit of the level).
struct LevelBrief {
    bool movesCounted = false;
    int moves = 0;
    std::vector<int> missionColours;
};

// The brief of shipped level `level`; a plain one when its file cannot be read (the game then
// refuses the level and says why).
LevelBrief levelBrief(int level);

// How many levels ship: Level1.json, Level2.json, ... up to the first one missing.
int shippedLevels();

} // namespace orchard
