#include "level/WinningConditions.h"

#include "engine/BrixUtils.h"

#include <algorithm>

namespace orchard {

WinningConditions* WinningConditions::of(Engine& engine) {
    return dynamic_cast<WinningConditions*>(BrixUtils::goal(engine));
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
