#include "pieces/SpecialFive.h"

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/NormalPiece.h"
#include "pieces/BombPiece.h"
#include "pieces/LinePieces.h"
#include "platform/Engine.h"

#include <vector>

namespace orchard {

namespace {

// A sweep strikes the coloured fruit of its colour; special pieces are never struck.
bool sweptBy(const Board& cell, int slotNum) {
    return cell.isFilled() && !cell.pd()->isSpecial && cell.piece()->slotNum == slotNum;
}

// What a five piece can be swapped with for a power; a worm is no partner.
enum class Partner { none, fruit, line, bomb, five };

Partner partnerOf(const PieceDefinition* other) {
    if (dynamic_cast<const NormalPiece*>(other)) {
        return Partner::fruit;
    }
    if (isLinePiece(other)) {
        return Partner::line;
    }
    if (dynamic_cast<const BombPiece*>(other)) {
        return Partner::bomb;
    }
    if (dynamic_cast<const SpecialFive*>(other)) {
        return Partner::five;
    }
    return Partner::none;
}

// The piece stays in its cell, invisible, until its routine destroys it.
void hide(GamePiece& gp) {
    if (GameObject* shown = gp.visual()) {
        shown->transform.localScale = {0.f, 0.f, 0.f};
    }
}

} // namespace

template <class Kind> Kind* SpecialFive::kindInPlay() const {
    for (PieceDefinition* kind : gm()->pieceTypes) {
        if (auto* found = dynamic_cast<Kind*>(kind)) {
            return found;
        }
    }
    return nullptr;
}

bool SpecialFive::shapeFound(const BoardList& x, const BoardList& y, const BoardList& trbl,
                             const BoardList& tlbr) const {
    for (const BoardList* list : {&x, &y, &trbl, &tlbr}) {
        if (list->size() >= 4) {
            return true;
        }
    }
    return false;
}

// The caller destroys the five piece at once; the sweep then ends on whatever fell into its cell.
bool SpecialFive::performPower(const ArrayRef& arrayRef) {
    GameManager& manager = *gm();
    const int colour = engine().random().range(0, manager.NumOfActiveType);
    startRoutine(specialFiveColored(arrayRef, &manager.iBoard(arrayRef), colour, setOffFiveDelay, true));
    return false;
}

void SpecialFive::extraPiecePositioning(GameObject& thisPiece) {
    thisPiece.transform.localPosition.z -= thisPiece.transform.localScale.z;
}

bool SpecialFive::powerMatched(const ArrayRef& posA, const ArrayRef& posB, bool execute, GamePiece* thisGp,
                               GamePiece* otherGp) {
    const Partner partner = thisGp && otherGp ? partnerOf(otherGp->pd) : Partner::none;
    if (partner == Partner::none || !execute) {
        return partner != Partner::none;
    }
    std::shared_ptr<GamePiece> five = held(thisGp);
    std::shared_ptr<GamePiece> other = held(otherGp);
    // Its power has started: the five stays in its cell until its routine ends, but takes no input.
    thisGp->inputLocked = true;
    switch (partner) {
    case Partner::fruit:
        startRoutine(specialMergeFive(posA, posB, five, other, 0.f));
        break;
    case Partner::line:
        startRoutine(doPowerMergeFiveVH(posA, posB, five, other, convertedLinesDelay));
        break;
    case Partner::bomb:
        startRoutine(doPowerMergeFiveX(posA, posB, five, other));
        break;
    case Partner::five:
        startRoutine(doPowerMergeFiveFive(posA, posB, five, other));
        break;
    case Partner::none:
        break;
    }
    return true;
}

// Cells are taken in grid order as the scan reaches them, one every fiveSweepStep; each flight lands
// as its fruit is destroyed.
Routine SpecialFive::specialFiveColored(ArrayRef arrayRef, Board* thisBd, int slotNum, float delay,
                                        bool visuals) {
    GameManager& manager = *gm();
    const auto running = manager.powersRunning.hold();
    if (visuals) {
        tell(GameEventType::fiveFired, arrayRef);
    }
    const float delayPerPiece = fiveFlightTime;
    co_await wait(delay);
    for (const auto& cell : manager.cells()) {
        if (!sweptBy(*cell, slotNum)) {
            continue;
        }
        co_await wait(fiveSweepStep);
        GameEvents::of(engine()).emit({.type = GameEventType::fiveFlight,
                                       .x = arrayRef[0],
                                       .y = arrayRef[1],
                                       .toX = cell->x(),
                                       .toY = cell->y()});
        manager.destroyInTime(*cell, delayPerPiece, scorePerCube);
    }
    manager.destroyInTimeMarked(*thisBd, delay, scorePerCube);
}

Routine SpecialFive::specialMergeFive(ArrayRef posA, ArrayRef posB, std::shared_ptr<GamePiece> thisGp,
                                      std::shared_ptr<GamePiece> otherGp, float) {
    if (!thisGp || !otherGp) {
        co_return;
    }
    GameManager& manager = *gm();
    const auto running = manager.powersRunning.hold();
    const int colour = otherGp->slotNum;
    manager.mergePieces(posA, posB, false);
    co_await wait(manager.gemSwitchSpeed);
    startRoutine(specialFiveColored(posB, thisGp->master, colour, swappedFiveDelay, true));
    hide(*thisGp);
}

Routine SpecialFive::doPowerMergeFiveVH(ArrayRef posA, ArrayRef posB, std::shared_ptr<GamePiece> thisGp,
                                        std::shared_ptr<GamePiece> otherGp, float delay) {
    if (!thisGp || !otherGp) {
        co_return;
    }
    GameManager& manager = *gm();
    const auto running = manager.powersRunning.hold();
    const int slotNum = otherGp->slotNum;
    manager.mergePieces(posA, posB, true);
    co_await wait(manager.gemSwitchSpeed);
    tell(GameEventType::specialsCombined, posB, combinedFiveLine);
    std::vector<std::shared_ptr<GamePiece>> toBeDestroyed;
    hide(*thisGp);
    for (const auto& cell : manager.cells()) {
        if (!sweptBy(*cell, slotNum)) {
            continue;
        }
        const int r = engine().random().range(0, 2);
        co_await wait(lineConversionStep);
        PieceDefinition* line = r == 0 ? static_cast<PieceDefinition*>(kindInPlay<HorizontalPiece>())
                                       : static_cast<PieceDefinition*>(kindInPlay<VerticalPiece>());
        // A cell emptied during the wait has nothing left to convert.
        if (!cell->isFilled() || !line) {
            continue;
        }
        cell->piece()->specialMe(line);
        tell(GameEventType::lineConverted, *cell->arrayRef);
        toBeDestroyed.push_back(cell->piece());
    }
    const float conversions =
        static_cast<float>(lineConversionStep) * static_cast<float>(toBeDestroyed.size());
    manager.destroyInTimeMarked(*thisGp, conversions, scorePerCube);
    co_await wait(delay);
    while (!toBeDestroyed.empty()) {
        const int index = engine().random().range(0, static_cast<int>(toBeDestroyed.size()));
        const std::shared_ptr<GamePiece> picked = toBeDestroyed[static_cast<size_t>(index)];
        toBeDestroyed.erase(toBeDestroyed.begin() + index);
        // A line piece already fired by another one's sweep is gone and is passed over.
        if (isLinePiece(picked->pd)) {
            picked->master->destroyBox();
            co_await wait(engine().random().range(convertedLineGapMin, convertedLineGapMax));
        }
    }
}

Routine SpecialFive::doPowerMergeFiveX(ArrayRef posA, ArrayRef posB, std::shared_ptr<GamePiece> thisGp,
                                       std::shared_ptr<GamePiece> otherGp) {
    if (!thisGp || !otherGp) {
        co_return;
    }
    GameManager& manager = *gm();
    const auto running = manager.powersRunning.hold();
    const int slotNum = otherGp->slotNum;
    manager.mergePieces(posA, posB, true);
    co_await wait(manager.gemSwitchSpeed);
    Board* fiveCell = thisGp->master;
    tell(GameEventType::specialsCombined, *fiveCell->arrayRef, combinedFiveBomb);
    startRoutine(specialFiveColored(*fiveCell->arrayRef, fiveCell, slotNum, 0.f, false));
    // The five stands next to the bomb; it goes at the end of its own sweep, not in the blast.
    if (BombPiece* bomb = kindInPlay<BombPiece>()) {
        bomb->doBombPowerSparing(*otherGp->master->arrayRef, 2, fiveCell);
    }
    co_await wait(fiveBombSecondSweep);
    int second = 0;
    if (!drawSecondColour(slotNum, second)) {
        co_return;
    }
    manager.destroyInTimeMarked(*fiveCell, fiveBombFiveLifetime, scorePerCube);
    startRoutine(specialFiveColored(*fiveCell->arrayRef, fiveCell, second, fiveBombSecondSweepDelay, true));
}

// With a single colour in play there is no second colour to sweep.
bool SpecialFive::drawSecondColour(int first, int& second) {
    const int active = gm()->NumOfActiveType;
    if (active <= 0 || (active == 1 && first == 0)) {
        return false;
    }
    do {
        second = engine().random().range(0, active);
    } while (second == first);
    return true;
}

// The swapped pieces are marked before the wave, so the wave's first step finds them taken and
// each scores once, when it goes.
Routine SpecialFive::doPowerMergeFiveFive(ArrayRef posA, ArrayRef posB, std::shared_ptr<GamePiece>,
                                          std::shared_ptr<GamePiece>) {
    GameManager& manager = *gm();
    const auto running = manager.powersRunning.hold();
    manager.mergePieces(posA, posB, false);
    co_await wait(manager.gemSwitchSpeed);
    tell(GameEventType::blast, posB);
    manager.destroyInTimeMarked(posA, 0.f, scorePerCube);
    manager.destroyInTimeMarked(posB, 0.f, scorePerCube);
    diamondWave(posB, scorePerCube);
}

} // namespace orchard
