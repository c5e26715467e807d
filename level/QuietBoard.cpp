#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "level/WinningConditions.h"
#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

namespace {

// Longer than any wait between the steps of one power (a sweep reaches its last cell 0.8 s after
// its first), so a power still on its way shows itself before the board counts as done.
constexpr double quietPeriod = 1.0;
constexpr double quietCheckStep = 0.1;

bool cellAtRest(const std::unique_ptr<Board>& cell) {
    if (cell->isFalling || cell->isBeingDelayed || cell->isActive) {
        return false;
    }
    const std::shared_ptr<GamePiece>& piece = cell->piece();
    return !piece || (!piece->markedForDestroy && !piece->justCreated);
}

} // namespace

// A piece kind runs routines only for its powers, so one still running is a power under way.
bool WinningConditions::boardIsQuiet() const {
    const auto& cells = gm->cells();
    const auto& kinds = gm->pieceTypes;
    return gm->checkedPossibleMove && std::all_of(cells.begin(), cells.end(), cellAtRest) &&
           std::none_of(kinds.begin(), kinds.end(),
                        [](const PieceDefinition* kind) { return kind->hasRunningRoutines(); });
}

Routine WinningConditions::waitForQuietBoard() {
    double quietSince = engine().time();
    while (true) {
        if (!boardIsQuiet()) {
            quietSince = engine().time();
        } else if (engine().time() - quietSince >= quietPeriod) {
            co_return;
        }
        co_await wait(quietCheckStep);
    }
}

} // namespace orchard
