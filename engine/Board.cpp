/*
 * Runs one cell of the board: it holds the piece and panel there, links to the cells around it,
 * and answers whether the cell can match, give up its piece or take another. The neighbour links
 * must be set before a direction can be walked. A hit goes to the piece's kind first and then to
 * the panel; when the kind's power takes over, the piece stays marked until destroyMarked()
 * finishes it. New pieces enter through setPiece(), and the tween methods then bring their visuals
 * to the cell's position.
 */
#include "engine/Board.h"

#include "engine/BoardPanel.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "engine/PieceTracker.h"
#include "engine/Timings.h"
#include "platform/Engine.h"

namespace orchard {

Board::Board(GameManager& gameManager, ArrayRef boardPosition, Vec3 localPosition)
    : localPos(localPosition), arrayRef(std::make_shared<const ArrayRef>(boardPosition)), gm(&gameManager) {
    // Worked out from the manager's transform as it stands now; a later move of the manager does
    // not by itself change it.
    position = gameManager.transform().transformPoint(localPos);
}

Board::~Board() = default;

// Null empties the cell. Only the new piece's master is updated: a cell that held the same piece
// before keeps its own pointer until that is changed as well.
void Board::setPiece(std::shared_ptr<GamePiece> newPiece) {
    pieceRecord = std::move(newPiece);
    if (pieceRecord) {
        pieceRecord->master = this;
    }
}

PieceDefinition* Board::pd() const {
    return isFilled() ? pieceRecord->pd : nullptr;
}

bool Board::justCreated() const {
    return isFilled() && pieceRecord->justCreated;
}

void Board::setJustCreated(bool value) {
    if (isFilled()) {
        pieceRecord->justCreated = value;
    }
}

void Board::init() {
    if (pieceRecord) {
        pieceRecord->init();
    }
    if (panel) {
        panel->initPanels();
    }
}

void Board::onGameStart() {
    if (isFilled()) {
        pieceRecord->pd->onGameStart(*this);
    }
    if (panel && panel->pnd) {
        panel->pnd->onGameStart(*this);
    }
}

Board* Board::boardEnumToReference(BoardDirection direction) const {
    switch (direction) {
    case BoardDirection::Top:
        return top;
    case BoardDirection::Bottom:
        return bottom;
    case BoardDirection::Left:
        return left;
    case BoardDirection::Right:
        return right;
    case BoardDirection::BottomRight:
        return bottomRight;
    case BoardDirection::BottomLeft:
        return bottomLeft;
    case BoardDirection::TopLeft:
        return topLeft;
    case BoardDirection::TopRight:
        return topRight;
    }
    return nullptr;
}

// The first step is taken before the loop, so a distance of 1 or less gives the direct neighbour
// and 3 takes two more steps. Running off the board gives null.
Board* Board::getBoardFromDirection(BoardDirection direction, int distance) const {
    Board* reached = boardEnumToReference(direction);
    for (int step = 1; step < distance && reached; ++step) {
        reached = reached->boardEnumToReference(direction);
    }
    return reached;
}

std::vector<Board*> Board::getAllBoardInDirection(BoardDirection direction) const {
    std::vector<Board*> found;
    for (Board* next = boardEnumToReference(direction); next; next = next->boardEnumToReference(direction)) {
        found.push_back(next);
    }
    return found;
}

void Board::initNeighbourReferences() {
    // Clearing first lets this run again without listing a neighbour twice or leaving an old link
    // behind.
    top = bottom = left = right = topLeft = topRight = bottomLeft = bottomRight = nullptr;
    allNeighbourBoards.clear();
    const int x = this->x();
    const int y = this->y();
    if (y + 1 < gm->boardHeight) {
        top = &gm->iBoard(x, y + 1);
        allNeighbourBoards.push_back(top);
    }
    if (y - 1 >= 0) {
        bottom = &gm->iBoard(x, y - 1);
        allNeighbourBoards.push_back(bottom);
    }
    // On other board types left and right stay null after this call, and the diagonals stay null
    // on every type, so walking those ways ends at once.
    if (gm->boardType == BoardType::Square) {
        if (x + 1 < gm->boardWidth) {
            right = &gm->iBoard(x + 1, y);
            allNeighbourBoards.push_back(right);
        }
        if (x - 1 >= 0) {
            left = &gm->iBoard(x - 1, y);
            allNeighbourBoards.push_back(left);
        }
    }
}

// Unlike reset() and spawnNew(), this does not dress the piece.
void Board::createObject(PieceDefinition* pieceKind, int skinNum) {
    setPiece(std::make_shared<GamePiece>(pieceKind, this, skinNum, position));
    isFalling = false;
    isActive = true;
}

void Board::reset(PieceDefinition* pieceKind, int skinNum) {
    if (!panel || !panel->isFillable()) {
        return;
    }
    if (isFilled()) {
        pieceRecord->resetMe(pieceKind, skinNum);
    } else {
        setPiece(std::make_shared<GamePiece>(pieceKind, this, skinNum, position));
        pieceRecord->dressMe();
    }
    isFalling = false;
    isActive = true;
}

bool Board::canBeMatched() const {
    return panel && panel->isMatchable() && !justCreated() && !isFalling && isFilled() &&
           !pieceRecord->markedForDestroy && !pieceRecord->pd->isSpecial;
}

// Looser than canBeMatched(): a special, falling, marked or just created piece counts here too.
bool Board::preStartMatched() const {
    return isFilled() && panel && panel->isMatchable();
}

// The panel's answer costs a walk downstream, so a cell that could not take a piece anyway is
// not asked, unless asking may move a piece: then the cell is looked at after the answer.
bool Board::replacementNeeded() const {
    if (!panel) {
        return false;
    }
    if (!gm->gravityQuestionsMovePieces && !isOpen()) {
        return false;
    }
    return panel->allowsGravity() && isOpen();
}

bool Board::allowGravity() const {
    return panel && panel->isStealable() && isFilled() && !isFalling && pieceRecord->pd->allowGravity;
}

bool Board::causesLandslideEffect() const {
    // A piece of such a kind counts while it is falling or when its panel is not stealable; in
    // other cases the answer rests on the panel being solid.
    if (isFilled() && pieceRecord->pd->landslideEffect && panel && panel->isFillable() &&
        (isFalling || !panel->isStealable())) {
        return true;
    }
    return panel && panel->isSolid();
}

void Board::destroyBox() {
    if (justCreated()) {
        return;
    }
    // A piece already marked is passed over, so a second hit does not fire its power again.
    if (!panel || !panel->isDestructible() || !isFilled() || pieceRecord->markedForDestroy) {
        return;
    }
    PieceDefinition* kind = pieceRecord->pd;
    if (kind->isDestructible) {
        // True means the power takes over: the piece stays in place, marked against further hits,
        // and neither splash nor panel hit happens in this call.
        if (kind->performPower(*arrayRef)) {
            pieceRecord->markedForDestroy = true;
            return;
        }
        kind->splashDamage(*this);
        pieceRecord->destroy(0);
        isFalling = false;
    }
    // Also reached when the kind is not destructible, so the hit still gets to the panel.
    panelHit();
}

// Skips the checks destroyBox() makes on a just created piece, on the panel and on the kind being
// destructible, and sends no splash to the kind. An empty cell or a marked piece is still left
// alone, panel included.
void Board::forceDestroyBox() {
    if (!isFilled() || pieceRecord->markedForDestroy) {
        return;
    }
    if (pieceRecord->pd->performPower(*arrayRef)) {
        pieceRecord->markedForDestroy = true;
        return;
    }
    pieceRecord->destroy(0);
    isFalling = false;
    panelHit();
}

// Completes what a power that returned true left open. It asks for no power or splash itself, and
// the panel takes its hit even if the piece is gone.
void Board::destroyMarked() {
    if (pieceRecord) {
        pieceRecord->markedForDestroy = false;
        pieceRecord->destroy(1);
    }
    isFalling = false;
    panelHit();
}

void Board::panelHit() {
    if (panel && panel->gotHit()) {
        isActive = true;
    }
}

void Board::SplashDamage() {
    if (panel && panel->splashDamage()) {
        isActive = true;
    }
    if (isFilled()) {
        pieceRecord->pd->splashDamage(*this);
    }
}

// The old kind's power still fires: a special converted away is not silently lost.
void Board::convertToSpecial(PieceDefinition* pieceKind) {
    if (isFilled()) {
        pieceRecord->pd->performPower(*arrayRef);
    }
    pieceRecord->destroy(0);
    pieceRecord->specialMe(pieceKind);
}

void Board::convertToSpecial(PieceDefinition* pieceKind, int newSlotNum) {
    if (isFilled()) {
        pieceRecord->pd->performPower(*arrayRef);
    }
    pieceRecord->destroy(1);
    pieceRecord->slotNum = newSlotNum;
    pieceRecord->specialMe(pieceKind);
}

// Changes the kind without firing the old one's power, unlike both convertToSpecial() overloads.
// The cell must hold a piece record.
void Board::convertToSpecialNoDestroy(PieceDefinition* pieceKind, int newSlotNum) {
    pieceRecord->removePiece(1);
    pieceRecord->slotNum = newSlotNum;
    pieceRecord->specialMe(pieceKind);
}

void Board::setSpecialPiece(PieceDefinition* pieceKind) {
    if (!panel || !panel->pnd->hasStartingPiece) {
        return;
    }
    pieceRecord->removePiece(1);
    // A kind that is not special leaves the piece the slot number it already had.
    if (pieceKind->isSpecial) {
        pieceRecord->slotNum = pieceKind->skinToUseDuringSpawn(x(), y());
    }
    pieceRecord->pd = pieceKind;
}

void Board::spawnNew(PieceDefinition* pieceKind, Vec3 pos, float dropSpeed, int skinNum) {
    isActive = true;
    // The offset is subtracted: for a cell at y = 3, a pos.y of -2 starts the piece at 5, and the
    // glide then takes it to 3.
    setPiece(std::make_shared<GamePiece>(pieceKind, this, skinNum, position - pos));
    pieceRecord->dressMe();
    applyTweening(dropSpeed);
}

// The glide takes glideTime whatever speed is passed in.
void Board::applyTweening(float) {
    GameObject* shown = isFilled() ? pieceRecord->visual() : nullptr;
    if (!shown) {
        // With nothing shown there is no glide to wait for, so the fall ends here.
        isFalling = false;
        return;
    }
    Engine& engine = gm->engine();
    // The record takes its final place at once, while the visual is still on its way.
    pieceRecord->position = position;
    if (auto* tracker = shown->getComponent<PieceTracker>()) {
        tracker->arrayRef = arrayRef;
    }
    // A path tween left from applyTweeningAfterEffects() would otherwise pull the same visual
    // along with the new glide.
    engine.tweens().cancel(pieceRecord->extraEffectID);
    // The visual keeps its own depth; only x and y come from the cell.
    const float z = shown->transform.position().z;
    engine.tweens().move(*shown, {position.x, position.y, z}, glideTime);
}

void Board::applyTweeningAfterEffects(float effectSpeed, const std::array<Vec3, 4>& path) {
    GameObject* shown = isFilled() ? pieceRecord->visual() : nullptr;
    if (!shown) {
        isFalling = false;
        return;
    }
    // The id is kept so that a later applyTweening() can cancel this path.
    pieceRecord->extraEffectID = gm->engine().tweens().movePath(*shown, path, effectSpeed).id();
}

void Board::spawnNewAppear(PieceDefinition* pieceKind, float appearSpeed, int skinNum) {
    isActive = true;
    setPiece(std::make_shared<GamePiece>(pieceKind, this, skinNum, position));
    pieceRecord->dressMe();
    GameObject* shown = pieceRecord->visual();
    if (!shown) {
        return;
    }
    TweenManager& tweens = gm->engine().tweens();
    tweens.cancel(*shown);
    // The full size has to be read before the scale is zeroed. Only x is taken, so the piece grows
    // evenly in x and y up to it.
    const float s = shown->transform.localScale.x;
    shown->transform.localScale = {0.f, 0.f, 0.f};
    // The visual may be destroyed before the tween ends, so the callback holds a weak handle and
    // does nothing once it is gone.
    Weak<GameObject> handle = shown->handle();
    tweens.value(*shown, 0.f, s, appearSpeed, [handle](float v) {
        if (GameObject* object = handle.get()) {
            object->transform.localScale = {v, v, 1.f};
        }
    });
}

} // namespace orchard
