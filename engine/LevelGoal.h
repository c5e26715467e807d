#pragma once

#include "platform/Component.h"

#include <memory>

namespace orchard {

class GamePiece;

// What the rules ask of the level's goal, on the game manager's object. The goal itself (its
// limits, thresholds and item counts) is the level's; the engine knows it only through this.
class LevelGoal : public Component {
public:
    // Whether a move may start while this many are made or under way.
    virtual bool allowsMove(int movesTaken) const = 0;
    // The worms of a look (0 or 1) still to be made; making one counts it down.
    virtual int& wormsToMake(int look) = 0;
    // Whether the refill of a cell may bring a worm now.
    virtual bool canSpawnTreasure() = 0;
    // One more worm is made; how many have been made so far.
    virtual int countTreasureSpawned() = 0;
    // A worm came onto the board; it is listed once however often it is dressed.
    virtual void listTreasure(const std::shared_ptr<GamePiece>& worm) = 0;
};

} // namespace orchard
