#include "extras/GP_PieceScripts.h"

#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/NormalPiece.h"
#include "engine/PieceTracker.h"
#include "engine/ThrownFruit.h"
#include "level/WinningConditions.h"
#include "platform/Engine.h"

#include <cstdlib>

namespace orchard {

namespace {

constexpr double explosionLifetime = 1.0;

GameObject* childAt(const GameObject& object, size_t index) {
    std::vector<GameObject*> children = object.children();
    return index < children.size() ? children[index] : nullptr;
}

} // namespace

// A fruit becomes a bomb here or never, and only a bomb has anything to do each frame: every
// other fruit stops its updates.
void GP_PieceScripts::start() {
    WinningConditions* goal = WinningConditions::of(engine());
    GameManager* gm = BrixUtils::gm(engine());
    if (!goal || !gm) {
        stopUpdates();
        return;
    }
    winning = weakOf(*goal);
    if (!becomesBomb(*goal)) {
        stopUpdates();
        return;
    }
    showBomb();
    goal->countBom += 1;
    isBomb = true;
    soluongBom = engine().random().range(8, 13);
    movesLeft = soluongBom;
    b = gm->moves;
    const auto* tracker = gameObject().getComponent<PieceTracker>();
    const ArrayRef cell = tracker ? *tracker->arrayRef : ArrayRef{-1, -1};
    GameEvents::of(engine()).emit(
        {.type = GameEventType::fruitBomb, .x = cell[0], .y = cell[1], .amount = soluongBom + 1});
}

// One chance in fifteen, while the level's bombs last; the chance is drawn only in a bomb level.
// A fruit already thrown off the board (destroyed on the frame it appeared) stays a fruit.
bool GP_PieceScripts::becomesBomb(WinningConditions& goal) {
    return goal.isFruitBom && engine().random().range(0, 15) == 7 && goal.countBom < goal.MaxBom &&
           showsPlainFruit() && !ThrownFruit::isThrown(gameObject());
}

bool GP_PieceScripts::showsPlainFruit() const {
    const auto* tracker = gameObject().getComponent<PieceTracker>();
    const std::shared_ptr<const GamePiece> shown = tracker ? tracker->piece.lock() : nullptr;
    return shown && dynamic_cast<const NormalPiece*>(shown->pd);
}

bool GP_PieceScripts::isLiveBomb() const {
    return isBomb && !ThrownFruit::isThrown(gameObject());
}

// The counter shows the moves left plus one: the bomb goes off as it shows 1. Outside active
// play (before the start, during the end of the level) it neither counts nor goes off.
void GP_PieceScripts::update() {
    GameManager* gm = BrixUtils::gm(engine());
    if (!gm || gm->gameState != GameState::GameActive || !isLiveBomb()) {
        return;
    }
    movesLeft = b + soluongBom - gm->moves;
    if (TextMesh* text = txtBom.get()) {
        text->text = std::to_string(std::abs(movesLeft) + 1);
    }
    if (std::abs(movesLeft) <= 2) {
        showWarning();
    }
    WinningConditions* goal = winning.get();
    if (movesLeft == 0 && !checkNo && goal) {
        checkNo = true;
        showWarning();
        goal->checkGameoverbom = true;
        explode(*goal);
    }
}

void GP_PieceScripts::showBomb() {
    GameObject* overlay = childAt(gameObject(), 0);
    GameObject* counter = childAt(gameObject(), 1);
    GameObject* counterText = counter ? childAt(*counter, 0) : nullptr;
    TextMesh* text = counterText ? counterText->getComponent<TextMesh>() : nullptr;
    txtBom = text ? weakOf(*text) : Weak<TextMesh>();
    for (GameObject* part : {overlay, counter}) {
        if (part) {
            part->setActive(true);
        }
    }
}

void GP_PieceScripts::showWarning() {
    GameObject* counter = childAt(gameObject(), 1);
    if (GameObject* mark = counter ? childAt(*counter, 1) : nullptr) {
        mark->setActive(true);
    }
}

void GP_PieceScripts::explode(WinningConditions& goal) {
    if (GameObject* blast = scene().instantiate(goal.SauBom)) {
        blast->transform.setPosition(transform().position());
        blast->transform.setRotation(0.f);
        scene().destroy(*blast, explosionLifetime);
    }
}

} // namespace orchard
