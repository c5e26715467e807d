#pragma once

#include "platform/Component.h"

namespace orchard {

// What the rules ask of the level's goal, on the game manager's object. The goal itself (its
// limits, thresholds and item counts) is the level's; the engine knows it only through this.
class LevelGoal : public Component {
public:
    // Whether a move may start while this many are made or under way.
    virtual bool allowsMove(int movesTaken) const = 0;
    // The worms of a look (0 or 1) still to be made; making one counts it down.
    virtual int& wormsToMake(int look) = 0;
};

} // namespace orchard
