#include "pieces/TreasurePiece.h"

#include "effects/CustomAnimations.h"
#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "level/WinningConditions.h"
#include "meta/MusicControll.h"
#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

namespace {

int wormsOnBoard(const WinningConditions& goal) {
    return static_cast<int>(std::count_if(goal.treasureList.begin(), goal.treasureList.end(),
                                          [](const std::shared_ptr<GamePiece>& worm) {
                                              return worm && dynamic_cast<TreasurePiece*>(worm->pd);
                                          }));
}

// The worm goal's rule for a refill: room for another worm, on the board and in the goal, and
// a draw at the goal's chance. The draw is taken only when the rest allows a worm.
bool canSpawnTreasure(const WinningConditions& goal, Random& random) {
    const int onBoard = wormsOnBoard(goal);
    if (!goal.isTreasureGame ||
        onBoard + goal.treasuresCollected >= goal.numOfTreasures1 + goal.numOfTreasures2 ||
        onBoard >= goal.maxOnScreen || goal.chanceToSpawn <= 0) {
        return false;
    }
    const int d = static_cast<int>(1.0 / (goal.chanceToSpawn / 100.0));
    return d <= 1 || random.range(0, d) == 0;
}

} // namespace

WinningConditions* TreasurePiece::wc() const {
    return BrixUtils::wc();
}

bool TreasurePiece::matchConditions(int, int, BoardList&, BoardList&, BoardList&, BoardList&) {
    return false;
}

bool TreasurePiece::performPower(const ArrayRef&) {
    return false;
}

bool TreasurePiece::powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) {
    return false;
}

PieceDefinition* TreasurePiece::chanceToSpawnThis(int, int) {
    WinningConditions* goal = wc();
    return goal && canSpawnTreasure(*goal, engine().random()) ? this : nullptr;
}

int TreasurePiece::skinToUseDuringSpawn(int, int) {
    WinningConditions* goal = wc();
    if (!goal || skin.empty()) {
        return 0;
    }
    goal->treasuresSpawned += 1;
    return goal->treasuresSpawned % static_cast<int>(skin.size());
}

// Dressing a worm again must not list it twice.
void TreasurePiece::onPieceCreated(GamePiece& gp) {
    WinningConditions* goal = wc();
    if (!goal || !gp.master || gp.master->piece().get() != &gp) {
        return;
    }
    auto& listed = goal->treasureList;
    if (std::find(listed.begin(), listed.end(), gp.master->piece()) == listed.end()) {
        listed.push_back(gp.master->piece());
    }
}

void TreasurePiece::onPieceDestroyed(GamePiece& gp) {
    MusicControll& sound = MusicControll::instance(scene());
    sound.MakeSound(sound.treasureCollectedFx);
    GameManager* manager = gm();
    if (manager && manager->animScript && gp.master) {
        manager->animScript->doAnim(animType::TREASURECOLLECTED, *gp.master->arrayRef);
    }
}

} // namespace orchard
