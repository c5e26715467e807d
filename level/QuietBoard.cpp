#include "engine/GameManager.h"
#include "level/WinningConditions.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

// Longer than any wait between the steps of one power (a sweep reaches its last cell 0.8 s after
// its first), so a power still on its way shows itself before the board counts as done.
constexpr double quietPeriod = 1.0;
constexpr double quietCheckStep = 0.1;

} // namespace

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
