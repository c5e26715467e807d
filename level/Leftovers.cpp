#include "engine/Board.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/NormalPiece.h"
#include "level/WinningConditions.h"
#include "pieces/SpecialKinds.h"
#include "platform/Engine.h"

#include <algorithm>

namespace orchard {

namespace {

bool isPlainFruit(const Board& cell) {
    return cell.isFilled() && dynamic_cast<NormalPiece*>(cell.pd());
}

bool isLeftSpecial(const Board& cell) {
    return cell.isFilled() && !dynamic_cast<NormalPiece*>(cell.pd()) && cell.pd()->isDestructible;
}

// One of the three kinds a leftover becomes, drawn evenly.
PieceDefinition* leftoverKind(GameManager& gm, Random& random) {
    GameObject* kinds = gm.pieceManager.get();
    if (!kinds) {
        return nullptr;
    }
    switch (random.range(0, 3)) {
    case 0:
        return kinds->getComponent<HorizontalPiece>();
    case 1:
        return kinds->getComponent<VerticalPiece>();
    default:
        return kinds->getComponent<BombPiece>();
    }
}

} // namespace

// One special per started stretch of secondsPerSpecial left, while a cell can take one: a board
// of specials ends the conversion at once instead of spending the rest for nothing.
bool WinningConditions::convertTime() {
    if (TimeGiven - timeKeeper < 1.f || !randomSpecialABoard()) {
        return false;
    }
    timeKeeper += secondsPerSpecial;
    return true;
}

bool WinningConditions::convertMoves() {
    if (allowedMoves - gm->moves <= 0 || !randomSpecialABoard()) {
        return false;
    }
    allowedMoves -= movesPerSpecial;
    return true;
}

// The new special keeps its fruit's colour and does not fire here: popping the specials does.
bool WinningConditions::randomSpecialABoard() {
    Board* cell = getRandomBoard();
    if (!cell) {
        return false;
    }
    GameEvents::of(engine()).emit({.type = GameEventType::leftoverConverted, .x = cell->x(), .y = cell->y()});
    if (PieceDefinition* kind = leftoverKind(*gm, engine().random())) {
        cell->convertToSpecialNoDestroy(kind, cell->piece()->slotNum);
    }
    return true;
}

// A plain fruit if there is one; else any piece that is not special; else none.
Board* WinningConditions::getRandomBoard() {
    Random& random = engine().random();
    std::vector<Board*> candidates;
    for (const auto& cell : gm->cells()) {
        candidates.push_back(cell.get());
    }
    while (!candidates.empty()) {
        const auto pick = static_cast<size_t>(random.range(0, static_cast<int>(candidates.size())));
        if (isPlainFruit(*candidates[pick])) {
            return candidates[pick];
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    const auto& cells = gm->cells();
    auto notSpecial = [](const std::unique_ptr<Board>& cell) {
        return cell->isFilled() && !cell->pd()->isSpecial;
    };
    if (std::none_of(cells.begin(), cells.end(), notSpecial)) {
        return nullptr;
    }
    while (true) {
        Board& cell = gm->iBoard(random.range(0, gm->boardWidth), random.range(0, gm->boardHeight));
        if (cell.isFilled() && !cell.pd()->isSpecial) {
            return &cell;
        }
    }
}

bool WinningConditions::hasRemainingSpecials() {
    const auto& cells = gm->cells();
    return std::any_of(cells.begin(), cells.end(), [](const auto& cell) { return isLeftSpecial(*cell); });
}

// The first special in grid order goes off with its power.
void WinningConditions::popASpecialPiece() {
    for (const auto& cell : gm->cells()) {
        if (isLeftSpecial(*cell)) {
            cell->forceDestroyBox();
            gm->notifyBoardHasChanged();
            return;
        }
    }
}

} // namespace orchard
