#include "engine/GameManager.h"
#include "level/Timings.h"
#include "level/WinningConditions.h"
#include "platform/Engine.h"

namespace orchard {

// Settled in the engine's sense (no cell moving, no piece marked or just made, no power under way)
// and searched for moves since.
bool WinningConditions::boardIsQuiet() const {
    return gm->checkedPossibleMove && gm->boardIsSettled();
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
