#include "engine/NormalPiece.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/Saturating.h"

#include <algorithm>

namespace orchard {

// A weight below zero would take chances from the other colours, and weights too large for their
// sum to be counted would skew them: each is kept within 0 ... maxWeight.
void NormalPiece::start() {
    for (size_t i = 0; i < weights.size(); ++i) {
        const int bounded = std::clamp(weights[i], 0, maxWeight);
        if (bounded != weights[i]) {
            engine().log().write("NormalPiece weight " + std::to_string(i) + " is " +
                                 std::to_string(weights[i]) + "; it counts as " + std::to_string(bounded));
            weights[i] = bounded;
        }
    }
    const size_t active = std::min(weights.size(), static_cast<size_t>(std::max(gm()->NumOfActiveType, 0)));
    totalWeight = 0;
    for (size_t i = 0; i < active; ++i) {
        totalWeight = saturatingAdd(totalWeight, weights[i]);
    }
}

bool NormalPiece::matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                                  BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) {
    if (linkedCubesX.size() <= 1 && linkedCubesY.size() <= 1 && linkedCubesTRBL.size() <= 1 &&
        linkedCubesTLBR.size() <= 1) {
        return false;
    }
    gm()->iBoard(xPos, yPos).destroyBox();
    return true;
}

bool NormalPiece::performPower(const ArrayRef&) {
    return false;
}

bool NormalPiece::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) {
    return false;
}

PieceDefinition* NormalPiece::chanceToSpawnThis(int, int) {
    return weightedSpawn ? this : nullptr;
}

// Walks every weight, active colours or not, so a level can lean refills towards any colour.
int NormalPiece::skinToUseDuringSpawn(int, int) {
    selected = engine().random().fromOne(totalWeight);
    addedWeight = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        addedWeight = saturatingAdd(addedWeight, weights[i]);
        if (weights[i] >= 1 && addedWeight > selected) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace orchard
