#include "level/WinningConditions.h"

#include "engine/BrixUtils.h"
#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

namespace {

// The counters ask for the goal every frame and it stays the same for the whole level: its class
// is worked out once for each goal the game registers, not once a frame.
struct KnownGoal {
    Weak<LevelGoal> registered;
    WinningConditions* asConditions = nullptr;
};

} // namespace

WinningConditions* WinningConditions::of(Engine& engine) {
    LevelGoal* goal = BrixUtils::goal(engine);
    if (!goal) {
        return nullptr;
    }
    KnownGoal& known = engine.context<KnownGoal>();
    // A goal gone reads as null here, so one made later in its place is never taken for it.
    if (known.registered.get() != goal) {
        known.registered = Component::weakOf(*goal);
        known.asConditions = dynamic_cast<WinningConditions*>(goal);
    }
    return known.asConditions;
}

bool WinningConditions::allowsMove(int movesTaken) const {
    return !isMaxMovesGame || movesTaken < allowedMoves;
}

// Look 0 is the first worm skin, look 1 the second.
int& WinningConditions::wormsToMake(int look) {
    return look == 0 ? countSpwanTreasure1 : countSpwanTreasure2;
}

int WinningConditions::countTreasureSpawned() {
    return ++treasuresSpawned;
}

void WinningConditions::listTreasure(const std::shared_ptr<GamePiece>& worm) {
    if (std::find(treasureList.begin(), treasureList.end(), worm) == treasureList.end()) {
        treasureList.push_back(worm);
    }
}

} // namespace orchard
